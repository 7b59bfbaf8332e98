# The program's version comes from project(VERSION) alone: this writes it into a generated
# header that every target can include as "zelt_version.h".
set(ZELT_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zelt_version.h.in ${ZELT_GENERATED_DIR}/zelt_version.h
    @ONLY)
include_directories(${ZELT_GENERATED_DIR})
