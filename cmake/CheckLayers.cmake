# Checks that the files of one layer include nothing of a layer above it.
# Run by the build (cmake -P) before the layer's library is compiled:
#   cmake -DLAYER_LIST=<file> -DSTAMP=<file> -P CheckLayers.cmake
# LAYER_LIST sets LAYER (the layer's folders), ABOVE (the folders of every
# layer above it, and tools/ and tests/) and SOURCES (absolute paths). An
# include names the folder that is the longest match of its path: the
# include "grid/forms/frmSpdPreview.h" is of grid/forms, not of grid.
# Every offending line is listed, then the check fails; when none offends
# it touches STAMP.
cmake_minimum_required(VERSION 3.25)
include(${LAYER_LIST})

set(known ${BELOW} ${ABOVE})
set(offences "")
foreach(source IN LISTS SOURCES)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    set(owner "")
    foreach(folder IN LISTS known)
      string(LENGTH "${folder}/" length)
      string(SUBSTRING "${included}" 0 ${length} start)
      string(LENGTH "${owner}" owner_length)
      if(start STREQUAL "${folder}/" AND length GREATER owner_length)
        set(owner "${folder}")
      endif()
    endforeach()
    if(owner AND owner IN_LIST ABOVE)
      string(APPEND offences "\n  ${source} includes ${included} (${owner}/ stands above ${LAYER})")
    endif()
  endforeach()
endforeach()

if(offences)
  message(FATAL_ERROR "A layer includes a higher folder:${offences}\n"
                      "Hand what it needs down through a hook the higher layer installs, or move the routine "
                      "to the folder that owns its data.")
endif()
file(TOUCH "${STAMP}")
