// Desktop links Debian's libstb, which carries the decoder; the web build compiles it here.
#ifdef __EMSCRIPTEN__
#include <stb_vorbis.h>
#endif
