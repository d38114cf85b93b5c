/* The PNG writer the photo bench measures against, built from Debian's libstb-dev header. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
