# The browser build (Emscripten): the same engine and game, linked against the wasm libraries
# tools/web/build-libs.sh makes from Debian's sources (PELLORIA_WEB_LIBS, its prefix), with the
# web backend instead of the window's, and the page around it assembled in PELLORIA_WEB_SITE.
# Header-only libraries come from this machine's Debian packages, copied so that no native
# include folder is searched.
if(NOT PELLORIA_WEB_LIBS OR NOT EXISTS "${PELLORIA_WEB_LIBS}/.complete")
  message(FATAL_ERROR "PELLORIA_WEB_LIBS must name the prefix tools/web/build-libs.sh prints")
endif()
set(PELLORIA_WEB_SITE "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page is assembled")
set(web_libs "${PELLORIA_WEB_LIBS}")
# Emscripten's clang knows no -Wrestrict (a g++ 12 false alarm) and warns of class and struct
# declarations of one type; -O2: -O3 adds size, -Oz halves
# the speed of cairo's rasterising.
set_property(TARGET pelloria_warnings PROPERTY INTERFACE_COMPILE_OPTIONS -Wall -Wextra -Werror -Wno-mismatched-tags)
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O2")
list(APPEND CMAKE_FIND_ROOT_PATH "${web_libs}")

set(web_headers "${CMAKE_BINARY_DIR}/system-headers")
file(COPY /usr/include/nlohmann /usr/include/stb DESTINATION "${web_headers}")

function(web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM arg_INCLUDES PREPEND "${web_libs}/include/")
  list(TRANSFORM arg_LIBS PREPEND "${web_libs}/lib/")
  target_include_directories(${name} SYSTEM INTERFACE ${arg_INCLUDES})
  target_link_libraries(${name} INTERFACE ${arg_LIBS})
endfunction()
web_library(PkgConfig::SDL2 INCLUDES . SDL2 LIBS libSDL2.a)
web_library(PkgConfig::SDL2_IMAGE INCLUDES . SDL2 LIBS libSDL2_image.a)
web_library(PkgConfig::CAIRO INCLUDES . cairo freetype2 pixman-1
            LIBS libcairo.a libpixman-1.a libfreetype.a libpng16.a libz.a)
web_library(pugixml::pugixml INCLUDES . LIBS libpugixml.a)
web_library(PkgConfig::VORBISFILE INCLUDES . LIBS libvorbisfile.a libvorbis.a libogg.a)
web_library(PkgConfig::LIBJPEG INCLUDES . LIBS libjpeg.a)
web_library(ZLIB::ZLIB INCLUDES . LIBS libz.a)
add_library(PkgConfig::CURL INTERFACE IMPORTED GLOBAL)  # the browser's fetch replaces curl
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # one thread: no pthreads in the page
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${web_headers}")
set(ZLIB_FOUND TRUE)

# The content, sounds included, is the desktop build's (PELLORIA_NATIVE_BUILD): it is made there
# with this machine's tools and packed into the page's data file as it is.
if(NOT PELLORIA_NATIVE_BUILD OR NOT EXISTS "${PELLORIA_NATIVE_BUILD}/content.stamp")
  message(FATAL_ERROR "PELLORIA_NATIVE_BUILD must name a desktop build folder with its content")
endif()
set(PELLORIA_CONTENT_OUT "${PELLORIA_NATIVE_BUILD}/content")
add_subdirectory(src/engine)
add_subdirectory(src/game)
target_include_directories(pelloria_engine SYSTEM PRIVATE "${web_headers}")
# The browser's fetch loads instead of curl; the web devices and backend join the engine.
set_source_files_properties(src/engine/device/curl_network.cpp TARGET_DIRECTORY pelloria_engine
  PROPERTIES HEADER_FILE_ONLY ON)
target_sources(pelloria_engine PRIVATE
  src/engine/render/web/font_file.h src/engine/render/web/font_file.cpp
  src/engine/device/web/web_page.h
  src/engine/device/web/web_store.h src/engine/device/web/web_store.cpp
  src/engine/device/web/web_gallery.h src/engine/device/web/web_gallery.cpp
  src/engine/device/web/web_network.h src/engine/device/web/web_network.cpp
  src/engine/device/web/web_devices.h src/engine/device/web/web_devices.cpp
  src/engine/device/web/web_backend.h src/engine/device/web/web_backend.cpp)

add_executable(pelloria src/web_main.cpp)
# The demo in the page (index.html?demo): the headless game and the demo's script, shown on the
# canvas. The script waits for the browser's next frame in the middle of its calls, which
# Asyncify makes possible at a cost in size and speed the player's game does not pay.
add_executable(pelloria-demo src/web_demo_main.cpp)
set(web_fonts "${CMAKE_BINARY_DIR}/fonts")
file(COPY /usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf
          /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf DESTINATION "${web_fonts}")
set(web_page_js "${PROJECT_SOURCE_DIR}/src/engine/device/web/web_page.js")
set(web_pre_js "${PROJECT_SOURCE_DIR}/src/engine/device/web/web_pre.js")
set(web_demo_js "${PROJECT_SOURCE_DIR}/src/engine/device/web/web_demo_page.js")
foreach(target pelloria pelloria-demo)
  target_link_libraries(${target} PRIVATE pelloria_game pelloria_engine pelloria_warnings)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFETCH=1 -sFORCE_FILESYSTEM=1
    -lidbfs.js -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sEXIT_RUNTIME=0
    # The file system on the module: the tests read the store the game sees.
    "-sEXPORTED_RUNTIME_METHODS=FS"
    "SHELL:--preload-file ${PELLORIA_CONTENT_OUT}@/content" "SHELL:--preload-file ${web_fonts}@/fonts"
    "SHELL:--js-library ${web_page_js}" "SHELL:--pre-js ${web_pre_js}")
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${web_page_js};${web_pre_js};${web_demo_js};${PELLORIA_NATIVE_BUILD}/content.stamp")
endforeach()
# The demo's calls nest deeply (script, station, driver, runtime, frame observer): Asyncify's
# stack holds all of them while the browser has its frame.
target_link_options(pelloria-demo PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=131072
  "-sASYNCIFY_IMPORTS=['pelloria_page_next_frame']" "SHELL:--js-library ${web_demo_js}")

# The site: the page, its manifest, service worker and icons beside the game's files.
add_custom_target(pelloria_site ALL
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=$ENV{NODE_PATH}
          python3 "${PROJECT_SOURCE_DIR}/tools/web/assemble_site.py"
          --game "$<TARGET_FILE_DIR:pelloria>" --page "${PROJECT_SOURCE_DIR}/tools/web/page"
          --icons "${CMAKE_BINARY_DIR}/icons" --out "${PELLORIA_WEB_SITE}"
  DEPENDS pelloria pelloria-demo
  COMMENT "Assembling the page in ${PELLORIA_WEB_SITE}"
  VERBATIM)
