# Message blocks: each component keeps its messages in a readable table
# (framework/tools/message_block_generator.cpp describes the format), turned
# at build time into the C++ source of its block and index.
#
#   quill_message_block(<target> <table>)
#
# adds the generated block (the symbol gMessageBlock) to the target's sources.
# A library without a table gets the framework's empty block.
# The table path is relative to the calling directory.

if(NOT TARGET message_block_generator)
  add_executable(message_block_generator ${CMAKE_CURRENT_LIST_DIR}/../framework/tools/message_block_generator.cpp)
endif()

function(quill_message_block target table)
  get_filename_component(table_path ${table} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(table_name ${table} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_${table_name}_block.cpp)
  # A cross build runs the generator, built for the target, under the
  # emulator (empty on a native build).
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:message_block_generator> ${table_path} ${output}
    DEPENDS message_block_generator ${table_path}
    COMMENT "Generating the message block of ${target} from ${table}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  get_target_property(target_type ${target} TYPE)
  if(target_type STREQUAL "STATIC_LIBRARY")
    # The framework carries an empty default block that the linker would
    # take from the framework's archive before looking back into this one:
    # every program that links this library asks for the block first.
    target_link_options(${target} INTERFACE "LINKER:--undefined=gMessageBlock")
  endif()
  target_link_libraries(${target} PRIVATE quillframework)
endfunction()
