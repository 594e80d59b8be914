# The resource folder (string tables, forms, definition files, icons, cursors,
# style sheets) is copied beside the binaries as bin/resources; string tables
# in Qt Linguist form (resources/strings/<lang>/<Table>.ts) are compiled there
# to .qm files.
set(CELVANE_RESOURCE_SOURCE ${CMAKE_SOURCE_DIR}/resources)
set(CELVANE_RESOURCE_OUTPUT ${CMAKE_BINARY_DIR}/bin/resources)

# celvane_resource_folder(TARGET SOURCE_DIR OUTPUT_DIR): copies a resource
# folder, compiling its string tables.
function(celvane_resource_folder target source_dir output_dir)
  file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${source_dir}/*)
  set(copied)
  set(string_tables)
  foreach(src IN LISTS resource_files)
    file(RELATIVE_PATH rel ${source_dir} ${src})
    get_filename_component(ext ${src} LAST_EXT)
    if(ext STREQUAL ".ts")
      get_filename_component(rel_dir ${rel} DIRECTORY)
      set_source_files_properties(${src} PROPERTIES OUTPUT_LOCATION ${output_dir}/${rel_dir})
      list(APPEND string_tables ${src})
    else()
      set(out ${output_dir}/${rel})
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
        DEPENDS ${src} VERBATIM)
      list(APPEND copied ${out})
    endif()
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${copied})
  if(string_tables)
    qt_add_lrelease(${target} TS_FILES ${string_tables} NO_GLOBAL_TARGET OPTIONS -silent)
  endif()
endfunction()

celvane_resource_folder(celvane_resources ${CELVANE_RESOURCE_SOURCE} ${CELVANE_RESOURCE_OUTPUT})


if(CELVANE_BUILD_TESTS)
  # Every test executable starts from one of these mains: an application
  # object lives for the whole run, and resources are the ones beside the
  # test binary.
  add_library(celvane_test_main STATIC ${CMAKE_SOURCE_DIR}/cmake/test_main.cpp)
  target_link_libraries(celvane_test_main PUBLIC GTest::gtest Qt6::Core)
  celvane_apply_flags(celvane_test_main)
  add_library(celvane_gui_test_main STATIC ${CMAKE_SOURCE_DIR}/cmake/test_main.cpp)
  target_compile_definitions(celvane_gui_test_main PRIVATE CELVANE_GUI_TESTS)
  target_link_libraries(celvane_gui_test_main PUBLIC GTest::gtest Qt6::Widgets)
  celvane_apply_flags(celvane_gui_test_main)
  add_library(celvane_qgui_test_main STATIC ${CMAKE_SOURCE_DIR}/cmake/test_main.cpp)
  target_compile_definitions(celvane_qgui_test_main PRIVATE CELVANE_QGUI_TESTS)
  target_link_libraries(celvane_qgui_test_main PUBLIC GTest::gtest Qt6::Gui)
  celvane_apply_flags(celvane_qgui_test_main)
endif()
