# Writes the desktop entry and the AppStream metainfo from their templates,
# with the name, comment, keywords and description in every language, taken
# from section [Desktop] of the language files. The translations thus live
# in one place, where translators already work; the templates hold only what
# no language changes.
#
# cmake -DLANG_DIR=... -DTEMPLATE_DIR=... -DOUTPUT_DIR=... -P make_desktop_files.cmake

# The language files' codes and the locale names that desktops look up;
# English is the untranslated entry.
set(codes DAN DEU ESP FIN FRA HRV IND ITA NLD NOR PTG SLV SVE)
set(locale_DAN da)
set(locale_DEU de)
set(locale_ESP es)
set(locale_FIN fi)
set(locale_FRA fr)
set(locale_HRV hr)
set(locale_IND id)
set(locale_ITA it)
set(locale_NLD nl)
set(locale_NOR nb)
set(locale_PTG pt)
set(locale_SLV sl)
set(locale_SVE sv)
set(keys GenericName Comment Keywords About1 About2)

# text_<code>_<key>: each text of section [Desktop]. The values are kept in
# quoted variables, never in lists, because the keywords hold semicolons.
foreach(code ENU ${codes})
  set(file ${LANG_DIR}/Text${code}.Ini)
  file(READ ${file} content)
  string(REPLACE "\r" "" content "${content}")
  if(NOT content MATCHES "\n\\[Desktop\\]\n([^[]*)")
    message(FATAL_ERROR "${file} has no section [Desktop]")
  endif()
  set(section "\n${CMAKE_MATCH_1}")
  foreach(key ${keys})
    if(NOT section MATCHES "\n${key}=([^\n]+)")
      message(FATAL_ERROR "${file} has no text ${key} in section [Desktop]")
    endif()
    set(text_${code}_${key} "${CMAKE_MATCH_1}")
  endforeach()
endforeach()

function(xml_escape out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Desktop entry: "Key=English" then "Key[locale]=..." for each language;
# a list value ends with a semicolon.
function(desktop_lines out key ending)
  string(REPLACE "\\" "\\\\" text "${text_ENU_${key}}")
  set(lines "${key}=${text}${ending}")
  foreach(code ${codes})
    string(REPLACE "\\" "\\\\" text "${text_${code}_${key}}")
    string(APPEND lines "\n${key}[${locale_${code}}]=${text}${ending}")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Metainfo: one element per language, the English one without xml:lang.
function(metainfo_elements out key tag indent)
  xml_escape(text "${text_ENU_${key}}")
  set(lines "${indent}<${tag}>${text}</${tag}>")
  foreach(code ${codes})
    xml_escape(text "${text_${code}_${key}}")
    string(APPEND lines "\n${indent}<${tag} xml:lang=\"${locale_${code}}\">${text}</${tag}>")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Metainfo keywords: each language's list as <keyword> elements.
function(metainfo_keywords out)
  set(lines "")
  foreach(code ENU ${codes})
    xml_escape(text "${text_${code}_Keywords}")
    if(code STREQUAL ENU)
      set(open "<keyword>")
    else()
      set(open "<keyword xml:lang=\"${locale_${code}}\">")
    endif()
    string(REPLACE ";" "</keyword>\n    ${open}" text "${text}")
    if(NOT lines STREQUAL "")
      string(APPEND lines "\n")
    endif()
    string(APPEND lines "    ${open}${text}</keyword>")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

desktop_lines(DESKTOP_GENERIC_NAME GenericName "")
desktop_lines(DESKTOP_COMMENT Comment "")
desktop_lines(DESKTOP_KEYWORDS Keywords ";")
metainfo_elements(METAINFO_SUMMARY Comment summary "  ")
metainfo_elements(about1 About1 p "    ")
metainfo_elements(about2 About2 p "    ")
set(METAINFO_DESCRIPTION "${about1}\n${about2}")
metainfo_keywords(METAINFO_KEYWORDS)

configure_file(${TEMPLATE_DIR}/tandrel.desktop.in ${OUTPUT_DIR}/tandrel.desktop @ONLY)
configure_file(${TEMPLATE_DIR}/tandrel.metainfo.xml.in ${OUTPUT_DIR}/tandrel.metainfo.xml @ONLY)
