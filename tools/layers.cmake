# vorel_layer(NAME [DIRS dir...] [FILES file...] [EXCLUDE file...] [USES layer...] [LINKS target...])
#
# One layer of the program: a static library of the sources and headers in
# DIRS (globbed, so that new files join their folder's layer) and FILES,
# where a file named by an earlier layer stays in that one. It links the
# layers it USES, which must come earlier, and may include their headers and
# those of the layers they use; nothing else of the program.
function(vorel_layer name)
  cmake_parse_arguments(L "" "" "DIRS;FILES;EXCLUDE;USES;LINKS" ${ARGN})
  set(files ${L_FILES})
  foreach(dir ${L_DIRS})
    file(GLOB found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
      ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND files ${found})
  endforeach()
  get_property(taken GLOBAL PROPERTY VOREL_LAYERED_FILES)
  set(mine "")
  foreach(f ${files})
    if(NOT f IN_LIST taken AND NOT f IN_LIST L_EXCLUDE AND EXISTS ${CMAKE_SOURCE_DIR}/${f})
      list(APPEND mine ${f})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VOREL_LAYERED_FILES ${mine})

  # What the layer may include: itself, what it uses and what they may.
  set(reach ${name})
  foreach(used ${L_USES})
    if(NOT TARGET ${used})
      message(FATAL_ERROR "layer ${name} uses ${used}, which is not an earlier layer")
    endif()
    get_property(theirs GLOBAL PROPERTY VOREL_REACH_${used})
    list(APPEND reach ${theirs})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set_property(GLOBAL PROPERTY VOREL_REACH_${name} ${reach})
  set_property(GLOBAL APPEND PROPERTY VOREL_LAYERS ${name})
  set_property(GLOBAL PROPERTY VOREL_FILES_${name} ${mine})

  list(TRANSFORM mine PREPEND ${CMAKE_SOURCE_DIR}/)
  add_library(${name} STATIC ${mine})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_USES} ${L_LINKS})
endfunction()

# Writes the layers, their files and what each may include for
# tools/check-layers.cmake, and adds the test that runs it.
function(vorel_write_layers)
  set(out "${CMAKE_BINARY_DIR}/layers.txt")
  set(text "")
  get_property(layers GLOBAL PROPERTY VOREL_LAYERS)
  foreach(layer ${layers})
    get_property(reach GLOBAL PROPERTY VOREL_REACH_${layer})
    get_property(files GLOBAL PROPERTY VOREL_FILES_${layer})
    list(JOIN reach " " reach)
    list(JOIN files " " files)
    string(APPEND text "${layer}: ${reach}\n  ${files}\n")
  endforeach()
  file(WRITE ${out} ${text})
  if(BUILD_TESTING)
    add_test(NAME layers
      COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DLAYERS=${out}
              -P ${CMAKE_SOURCE_DIR}/tools/check-layers.cmake)
  endif()
endfunction()
