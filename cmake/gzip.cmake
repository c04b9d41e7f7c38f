# Manual pages and the changelog are installed compressed, as Debian's policy
# and man(1) everywhere expect. -n leaves the input's name and time out of the
# .gz, so the same text always gives the same bytes; -9 is the compression
# lintian asks for.
find_program(KIT_GZIP gzip REQUIRED)

# kit_gzip(file out): a rule that makes file.gz beside file; the .gz's path
# goes into the variable named out.
function(kit_gzip file out)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${KIT_GZIP} -9 -n -k -f ${file}
    # gzip gives the .gz the input's time; the rule's output must be newer.
    COMMAND ${CMAKE_COMMAND} -E touch ${file}.gz
    DEPENDS ${file}
    VERBATIM)
  set(${out} ${file}.gz PARENT_SCOPE)
endfunction()
