#include "engine/physics/static_body.hpp"

#include <btBulletCollisionCommon.h>

namespace engine {

void static_body::configure(btCollisionObject& o) {
    o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    // Nothing steps static bodies; sleeping keeps the debris world from re-checking them.
    o.forceActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
