# SPDX-License-Identifier: GPL-3.0-or-later
# The phones' page's words, from the same translations/*.ts the desktop's
# come from: one script, words.js, that sets window.tovletsWords to
#   { "<language>": { "plurals": [<category>, ...],
#                     "texts": { "<context>": { "<English source>": <translation>, ... } } } }
# where a plural text's translation is the list of its forms. Only finished
# translations of the contexts named are taken; the page falls back to the
# English source for the rest, as the desktop does.
# Run by the build:
#   cmake -DTS_FILES=a.ts|b.ts -DCONTEXTS=ctx|ctx -DOUTPUT=words.js -P PageWords.cmake
cmake_minimum_required(VERSION 3.25)

# Qt's plural forms of each language, in the order Qt numbers them, each
# named by the Unicode plural category (what Intl.PluralRules says) that
# picks it. A category a language's list lacks (French "many", for a
# million) takes the last form, as Qt does. A new language needs its line.
set(plural_forms_de one other)
set(plural_forms_es one other)
set(plural_forms_fr one other)

foreach(required TS_FILES CONTEXTS OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "PageWords.cmake: ${required} is not set")
  endif()
endforeach()
string(REPLACE "|" ";" ts_files "${TS_FILES}")
string(REPLACE "|" ";" wanted_contexts "${CONTEXTS}")

# The .ts text is cut into lists at its closing tags: its own ';', '[' and
# ']' are set aside first, so that they stay text.
string(ASCII 1 semicolon)
string(ASCII 2 open_bracket)
string(ASCII 3 close_bracket)

# XML text as a JSON string: quotes and line breaks escaped, the entities
# lupdate writes decoded (numeric ones as \u escapes). Its ';', '[' and ']'
# stay set aside until the whole script is written.
function(json_text out text)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(REPLACE "&quot;" "\\\"" text "${text}")
  string(REPLACE "&apos;" "'" text "${text}")
  string(REPLACE "&lt;" "<" text "${text}")
  string(REPLACE "&gt;" ">" text "${text}")
  while(text MATCHES "&#(x[0-9A-Fa-f]+|[0-9]+);")
    set(entity "${CMAKE_MATCH_0}")
    set(number "${CMAKE_MATCH_1}")
    if(number MATCHES "^x(.*)")
      set(number "0x${CMAKE_MATCH_1}")
    endif()
    math(EXPR code "${number}")
    if(code GREATER 65535)
      math(EXPR high "0xD800 + ((${code} - 0x10000) >> 10)" OUTPUT_FORMAT HEXADECIMAL)
      math(EXPR low "0xDC00 + ((${code} - 0x10000) & 0x3FF)" OUTPUT_FORMAT HEXADECIMAL)
      set(units "${high};${low}")
    else()
      math(EXPR unit "${code}" OUTPUT_FORMAT HEXADECIMAL)
      set(units "${unit}")
    endif()
    set(escaped "")
    foreach(unit IN LISTS units)
      string(SUBSTRING "${unit}" 2 -1 digits)
      string(LENGTH "${digits}" length)
      while(length LESS 4)
        string(PREPEND digits "0")
        math(EXPR length "${length} + 1")
      endwhile()
      string(APPEND escaped "\\u${digits}")
    endforeach()
    string(REPLACE "${entity}" "${escaped}" text "${text}")
  endwhile()
  string(REPLACE "&amp;" "&" text "${text}")
  string(REPLACE ";" "${semicolon}" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

set(languages "")
foreach(ts IN LISTS ts_files)
  file(READ "${ts}" xml)
  if(NOT xml MATCHES "<TS [^>]*[ \t]language=\"([A-Za-z]+)")
    message(FATAL_ERROR "PageWords.cmake: ${ts} names no language")
  endif()
  set(language "${CMAKE_MATCH_1}")
  if(NOT DEFINED plural_forms_${language})
    message(FATAL_ERROR "PageWords.cmake: no plural forms known for '${language}' (${ts}): "
                        "add Qt's order of them to ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  set(forms ${plural_forms_${language}})
  list(LENGTH forms form_count)

  string(REPLACE ";" "${semicolon}" xml "${xml}")
  string(REPLACE "[" "${open_bracket}" xml "${xml}")
  string(REPLACE "]" "${close_bracket}" xml "${xml}")
  string(REPLACE "</context>" "</context>;" contexts "${xml}")
  set(context_entries "")
  foreach(context IN LISTS contexts)
    if(NOT context MATCHES "<context>[ \t\r\n]*<name>([^<]*)</name>")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    if(NOT name IN_LIST wanted_contexts)
      continue()
    endif()
    string(REPLACE "</message>" "</message>;" messages "${context}")
    set(message_entries "")
    foreach(message IN LISTS messages)
      # A text with a disambiguating comment is none the page asks for.
      if(message MATCHES "<comment>" OR NOT message MATCHES "<source>([^<]*)</source>")
        continue()
      endif()
      json_text(source "${CMAKE_MATCH_1}")
      # Unfinished, vanished or obsolete: not the language's word yet.
      if(message MATCHES "<translation type=")
        continue()
      endif()
      if(message MATCHES "<message numerus=\"yes\">")
        string(REGEX MATCHALL "<numerusform>[^<]*</numerusform>" numerus "${message}")
        list(LENGTH numerus count)
        if(NOT count EQUAL form_count)
          message(FATAL_ERROR "PageWords.cmake: ${ts}: ${source} has ${count} plural forms, "
                              "'${language}' has ${form_count}")
        endif()
        set(items "")
        foreach(form IN LISTS numerus)
          string(REGEX REPLACE "^<numerusform>(.*)</numerusform>$" "\\1" form "${form}")
          json_text(form "${form}")
          list(APPEND items "${form}")
        endforeach()
        list(JOIN items ", " items)
        set(translation "[${items}]")
      elseif(message MATCHES "<translation>([^<]+)</translation>")
        json_text(translation "${CMAKE_MATCH_1}")
      else()
        continue()
      endif()
      list(APPEND message_entries "${source}: ${translation}")
    endforeach()
    list(JOIN message_entries ",\n      " message_entries)
    json_text(context_name "${name}")
    list(APPEND context_entries "${context_name}: {\n      ${message_entries}\n    }")
  endforeach()
  list(JOIN context_entries ",\n    " context_entries)
  set(categories "")
  foreach(form IN LISTS forms)
    list(APPEND categories "\"${form}\"")
  endforeach()
  list(JOIN categories ", " categories)
  list(APPEND languages
       "\"${language}\": {\n  \"plurals\": [${categories}],\n  \"texts\": {\n    ${context_entries}\n  }\n}")
endforeach()
list(JOIN languages ",\n" languages)

# The object literal between the first line's '=' and the last ';' is JSON,
# so that a test can read it as the page does.
set(script "\"use strict\";\n// Generated by cmake/PageWords.cmake from translations/*.ts: edit those.\n")
string(APPEND script "window.tovletsWords = {\n${languages}\n};\n")
string(REPLACE "${semicolon}" ";" script "${script}")
string(REPLACE "${open_bracket}" "[" script "${script}")
string(REPLACE "${close_bracket}" "]" script "${script}")
# Written only when it changes, so that the page is compiled in again only then.
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL script)
  file(WRITE "${OUTPUT}" "${script}")
endif()
