# Run by cpack once it has made a package. CPack writes the members of a
# .tar.gz or .zip in the order the file system lists the staged tree, which
# differs from one file system to another; each archive is made anew here
# from the same tree with its members sorted by name, its times
# SOURCE_DATE_EPOCH (set by source_date.cmake) and, in the .tar.gz, its
# owner root, so the same tree gives the same bytes anywhere. The .deb is
# sorted by CPack already.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(staged ${CPACK_TEMPORARY_DIRECTORY} NAME)
  get_filename_component(stagingFolder ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY)
  if(package MATCHES "\\.tar\\.gz$")
    execute_process(
      COMMAND tar --create --format=gnu --sort=name --owner=root:0 --group=root:0
              --mtime=@$ENV{SOURCE_DATE_EPOCH} --directory=${stagingFolder} ${staged}
      COMMAND gzip -9 -n
      OUTPUT_FILE ${package}
      RESULTS_VARIABLE statuses)
  elseif(package MATCHES "\\.zip$")
    file(GLOB_RECURSE members RELATIVE ${stagingFolder} LIST_DIRECTORIES false
         ${CPACK_TEMPORARY_DIRECTORY}/*)
    list(SORT members)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E tar cf ${package} --format=zip -- ${members}
      WORKING_DIRECTORY ${stagingFolder}
      RESULTS_VARIABLE statuses)
  else()
    continue()
  endif()
  if(NOT statuses MATCHES "^0(;0)*$")
    message(FATAL_ERROR "${package}: could not be made anew with its members sorted (exit statuses ${statuses})")
  endif()
endforeach()
