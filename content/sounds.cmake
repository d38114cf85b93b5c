# Generates the game's sound assets into the content folder of the build, from the scripts in
# tools/sounds: voices with festival, effects and music with synth.py, OGG Vorbis made by sox.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
find_program(PELLORIA_TEXT2WAVE text2wave REQUIRED)
find_program(PELLORIA_SOX sox REQUIRED)
find_program(PELLORIA_BASH bash REQUIRED)

set(sound_tools ${PROJECT_SOURCE_DIR}/tools/sounds)
set(sound_out ${PELLORIA_CONTENT_OUT}/sounds)
set(sound_assets Sparkle Hurray Click Shower Pop Dry Ilikeit ILoveit LetsDressup Muchbetter
    Perfect Fantastic Music)
list(TRANSFORM sound_assets PREPEND ${sound_out}/ OUTPUT_VARIABLE sound_files)
list(TRANSFORM sound_files APPEND .ogg)

add_custom_command(
  OUTPUT ${sound_files}
  COMMAND ${CMAKE_COMMAND} -E env PYTHON=${Python3_EXECUTABLE}
          ${PELLORIA_BASH} ${sound_tools}/make_sounds.sh ${sound_out}
  DEPENDS ${sound_tools}/make_sounds.sh ${sound_tools}/synth.py
  COMMENT "Generating sounds"
  VERBATIM)
add_custom_target(pelloria_sounds DEPENDS ${sound_files})
add_dependencies(pelloria_content pelloria_sounds)
