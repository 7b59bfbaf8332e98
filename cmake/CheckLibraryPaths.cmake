# Fails when a program or module would look for its libraries in a folder that depends on where
# it was started from. The loader reads an empty entry of a library search path (RPATH or
# RUNPATH) as the current folder and any other relative entry as a folder below it, so a library
# placed there would run inside the program. Absolute entries and entries below $ORIGIN (the
# file's own folder) are fine.
#   cmake "-DFILES=<file>;<file>..." -P CheckLibraryPaths.cmake
cmake_minimum_required(VERSION 3.22)
if(NOT FILES)
    message(FATAL_ERROR "FILES not set")
endif()

set(found "")
foreach(file IN LISTS FILES)
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${file}: not found")
    endif()
    file(READ_ELF "${file}" RPATH rpath RUNPATH runpath CAPTURE_ERROR error)
    if(error)
        message(FATAL_ERROR "${file}: ${error}")
    endif()
    foreach(kind IN ITEMS RPATH RUNPATH)
        string(TOLOWER ${kind} entries)
        if("${${entries}}" STREQUAL "")
            continue()
        endif()
        # The entries come as a list; an empty element is an empty entry. Each bad entry is
        # told once.
        set(told "")
        foreach(entry IN LISTS ${entries})
            if(NOT entry MATCHES "^(/|\\$ORIGIN(/|$)|\\$\\{ORIGIN\\}(/|$))"
               AND NOT "<${entry}>" IN_LIST told)
                list(APPEND told "<${entry}>")
                string(APPEND found "${file}: ${kind} entry \"${entry}\" (${${entries}})\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(found)
    # The findings go out unformatted: an error message is wrapped at word breaks, which would
    # split a long file name from its entry.
    message(NOTICE "${found}")
    message(FATAL_ERROR "library search paths that depend on the current folder (listed above)")
endif()
message(STATUS "library search paths: none depends on the current folder")
