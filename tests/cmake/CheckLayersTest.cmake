# Runs the layer check on small trees of files and fails on the first case
# whose outcome or message is not what the check must give.
cmake_minimum_required(VERSION 3.25)

set(layers_below "platform;components;controls;records;common")
set(layers_above "tools;tests;grid;grid/forms;stock;workshop;masterdata;reports;shell")

# check(<case> <layer> <below> <above> <expect: pass|fail> <message part or "">
#       <file text>...): one file of the layer holding the given text.
function(check name layer below above expect wanted)
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  string(REPLACE ";" "\n" text "${ARGN}")
  file(WRITE ${dir}/file.cpp "${text}\n")
  file(WRITE ${dir}/list.cmake
       "set(LAYER \"${layer}\")\nset(BELOW \"${below}\")\nset(ABOVE \"${above}\")\nset(SOURCES \"${dir}/file.cpp\")\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DLAYER_LIST=${dir}/list.cmake -DSTAMP=${dir}/stamp -P ${CHECKER}
                  RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
  if(expect STREQUAL "pass")
    if(NOT result EQUAL 0 OR NOT EXISTS ${dir}/stamp)
      message(FATAL_ERROR "${name}: refused a file that only includes its own layer and those beneath:\n${output}")
    endif()
  else()
    if(result EQUAL 0 OR EXISTS ${dir}/stamp)
      message(FATAL_ERROR "${name}: passed a file that includes a higher folder")
    endif()
    string(FIND "${output}" "${wanted}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: the refusal does not name \"${wanted}\":\n${output}")
    endif()
  endif()
endfunction()

# Shared services on their own and lower folders, Qt, system and
# look-alike names (commonx/ is no folder of ours).
check(own_and_lower common/ "${layers_below}" "${layers_above}" pass ""
      "#include \"common/modCommon.h\"" "#include \"records/clsPart.h\"" "#include \"platform/value/Currency.h\""
      "#include <QWidget>" "  #  include \"controls/proxies/vkEntryProxy.h\"" "#include \"commonx/thing.h\""
      "#include \"moc_file.cpp\"")
# Each higher folder is refused, also behind spaces, and every offending line is named.
check(grid_from_common common/ "${layers_below}" "${layers_above}" fail
      "includes grid/vaSpread.h (grid/ stands above common/)" "#include \"grid/vaSpread.h\"")
check(business_from_common common/ "${layers_below}" "${layers_above}" fail
      "includes stock/modCircSQL.h (stock/ stands above common/)"
      "#include \"common/modMiniTools.h\"" " # include \"stock/modCircSQL.h\"" "#include \"shell/frmMDI.h\"")
check(frame_named_too common/ "${layers_below}" "${layers_above}" fail
      "includes shell/frmMDI.h (shell/ stands above common/)"
      "#include \"stock/modCircSQL.h\"" "#include \"shell/frmMDI.h\"")
check(tools_from_common common/ "${layers_below}" "${layers_above}" fail
      "includes tools/benchdb/BenchForm.h" "#include \"tools/benchdb/BenchForm.h\"")
# The longest folder decides: grid/forms stands above grid.
check(forms_from_grid grid/ "${layers_below};grid" "tools;tests;grid/forms;stock;workshop;masterdata;reports;shell"
      fail "includes grid/forms/frmSpdPreview.h (grid/forms/ stands above grid/)"
      "#include \"grid/vaSpread.h\"" "#include \"grid/forms/frmSpdPreview.h\"")
check(grid_from_forms grid/forms/ "${layers_below};grid;grid/forms" "tools;tests;stock;workshop;masterdata;reports;shell"
      pass "" "#include \"grid/vaSpread.h\"" "#include \"grid/forms/frmSpdPreview.h\"")
