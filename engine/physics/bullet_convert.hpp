// Conversions between glm and Bullet for the physics module's own files (not for game code).
#pragma once
#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::bullet {

inline btVector3 to_bt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 to_glm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

// Bullet transforms are rigid: scale is dropped and the rotation re-orthogonalised.
inline btTransform to_bt(const glm::mat4& m) {
    glm::vec3 x = glm::vec3(m[0]), y = glm::vec3(m[1]), z = glm::vec3(m[2]);
    float lx = glm::length(x), ly = glm::length(y), lz = glm::length(z);
    glm::mat3 r(lx > 0 ? x / lx : glm::vec3(1, 0, 0), ly > 0 ? y / ly : glm::vec3(0, 1, 0),
                lz > 0 ? z / lz : glm::vec3(0, 0, 1));
    glm::quat q = glm::normalize(glm::quat_cast(r));
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(m[3].x, m[3].y, m[3].z));
}

inline glm::mat4 to_glm(const btTransform& t) {
    btQuaternion q = t.getRotation();
    glm::mat4 m = glm::mat4_cast(glm::quat(q.w(), q.x(), q.y(), q.z()));
    m[3] = glm::vec4(to_glm(t.getOrigin()), 1.f);
    return m;
}

}  // namespace engine::bullet
