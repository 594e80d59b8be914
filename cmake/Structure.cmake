# Checks of the library structure, run once every library is configured.

# celvane_links_widgets(out target): whether the target links Qt's widgets,
# directly or through the libraries it links.
function(celvane_links_widgets out target)
  set(${out} OFF PARENT_SCOPE)
  set(seen)
  set(queue)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(links ${target} ${property})
    if(links)
      list(APPEND queue ${links})
    endif()
  endforeach()
  while(queue)
    list(POP_FRONT queue item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item IN_LIST seen OR NOT TARGET "${item}")
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      set(item ${aliased})
    endif()
    if(item STREQUAL "Qt6::Widgets")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND queue ${links})
    endif()
  endwhile()
endfunction()

# The target of a library folder: its last path component (lib/GraphicLib is
# GraphicLib, Flash is Flash, app is app).
function(celvane_library_target out dir)
  get_filename_component(name ${dir} NAME)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# The libraries of ours a target links directly, in any scope.
function(celvane_linked_libraries out target known)
  set(result)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(links ${target} ${property})
    if(NOT links)
      continue()
    endif()
    foreach(item IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(item IN_LIST known)
        list(APPEND result ${item})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# celvane_check_library_order(dirs...): a library may link only libraries
# listed before it, so that the list is the order of the layers and a lower
# library never reaches a higher one except through a UT_Link interface.
function(celvane_check_library_order)
  set(names)
  foreach(dir IN LISTS ARGN)
    celvane_library_target(name ${dir})
    list(APPEND names ${name})
  endforeach()
  list(LENGTH names count)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    list(GET names ${index} name)
    list(GET ARGN ${index} dir)
    if(NOT TARGET ${name})
      continue()
    endif()
    celvane_linked_libraries(linked ${name} "${names}")
    foreach(other IN LISTS linked)
      list(FIND names ${other} other_index)
      if(other_index GREATER_EQUAL index)
        list(GET ARGN ${other_index} other_dir)
        message(FATAL_ERROR "${dir} (${name}) depends on ${other_dir} (${other}), which CELVANE_LIBRARIES lists "
                            "after it: a library depends only on those listed before it. Move ${other_dir} "
                            "above ${dir} if it needs nothing of ${dir}, or let ${dir} reach it through a "
                            "UT_Link interface installed by the higher side.")
      endif()
    endforeach()
  endforeach()
endfunction()

# celvane_check_no_widgets(dirs...): libraries that must link no widgets,
# directly or through what they link (the readelf test checks the built ones).
function(celvane_check_no_widgets)
  foreach(dir IN LISTS ARGN)
    celvane_library_target(name ${dir})
    if(NOT TARGET ${name})
      continue()
    endif()
    celvane_links_widgets(widgets ${name})
    if(widgets)
      message(FATAL_ERROR "${dir} (${name}) links Qt's widgets, directly or through a library it links, "
                          "but is listed among CELVANE_MODEL_LIBRARIES, which link none: move what needs "
                          "widgets into a library of CELVANE_WIDGET_LIBRARIES.")
    endif()
  endforeach()
endfunction()

# celvane_add_no_widgets_test(dirs... WIDGET_LIBRARIES dirs...): the test
# celvane_model_libraries_link_no_widgets reads the dynamic section of each
# built library of the first list (readelf -d) and fails when one needs Qt's
# widgets or a library of the second.
function(celvane_add_no_widgets_test)
  cmake_parse_arguments(ARG "" "" "WIDGET_LIBRARIES" ${ARGN})
  find_program(CELVANE_READELF readelf REQUIRED)
  set(files)
  foreach(dir IN LISTS ARG_UNPARSED_ARGUMENTS)
    celvane_library_target(name ${dir})
    if(TARGET ${name})
      list(APPEND files $<TARGET_FILE:${name}>)
    endif()
  endforeach()
  set(sonames)
  foreach(dir IN LISTS ARG_WIDGET_LIBRARIES)
    celvane_library_target(name ${dir})
    list(APPEND sonames lib${name}.so)
  endforeach()
  list(JOIN files "$<SEMICOLON>" file_list)
  list(JOIN sonames "$<SEMICOLON>" soname_list)
  add_test(NAME celvane_model_libraries_link_no_widgets
           COMMAND ${CMAKE_COMMAND} -DREADELF=${CELVANE_READELF} "-DLIBRARIES=${file_list}"
                   "-DWIDGET_LIBRARIES=${soname_list}" -P ${CMAKE_SOURCE_DIR}/cmake/check-no-widgets.cmake)
  set_tests_properties(celvane_model_libraries_link_no_widgets PROPERTIES LABELS structure)
endfunction()

# celvane_add_structure_tests(): the checks above refuse what they should and
# accept a sound structure (the small project of cmake/tests/structure).
function(celvane_add_structure_tests)
  set(project ${CMAKE_SOURCE_DIR}/cmake/tests/structure)
  # The messages wrap: each expression stays within a line.
  set(cases "order|lib/Low \\(Low\\) depends on lib/High \\(High\\)" "widgets|lib/Model \\(Model\\) links Qt's")
  foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 scenario)
    list(GET parts 1 expected)
    set(test celvane_configuring_refuses_structure_${scenario})
    add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} -S ${project} -B ${CMAKE_BINARY_DIR}/structure-checks/${scenario}
                                  -DSCENARIO=${scenario})
    # Refused: configuring fails, naming the libraries.
    set_tests_properties(${test} PROPERTIES LABELS structure WILL_FAIL ON)
    add_test(NAME ${test}_naming_them
             COMMAND ${CMAKE_COMMAND} -S ${project} -B ${CMAKE_BINARY_DIR}/structure-checks/${scenario}-named
                     -DSCENARIO=${scenario})
    set_tests_properties(${test}_naming_them PROPERTIES LABELS structure PASS_REGULAR_EXPRESSION "${expected}")
  endforeach()
  add_test(NAME celvane_configuring_accepts_a_sound_structure
           COMMAND ${CMAKE_COMMAND} -S ${project} -B ${CMAKE_BINARY_DIR}/structure-checks/sound -DSCENARIO=sound)
  set_tests_properties(celvane_configuring_accepts_a_sound_structure PROPERTIES LABELS structure)
endfunction()
