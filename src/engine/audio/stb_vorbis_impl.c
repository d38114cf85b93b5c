// The one translation unit that compiles stb_vorbis (Debian's libstb-dev header); its warnings
// are switched off for this file alone in CMakeLists.txt.
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
