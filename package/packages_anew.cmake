# Run by cpack once it has made a package, to make it anew so that the same
# staged tree gives the same bytes on any machine and file system. Times are
# SOURCE_DATE_EPOCH (set by source_date.cmake), owners root, and:
# - a .tar.gz or .zip from CPack lists its members in the order the file
#   system lists the tree; here they are sorted by name, and the .zip's
#   times, which the format keeps as local times, are UTC's;
# - a .deb from CPack counts its Installed-Size from the sizes the file
#   system gives the staged folders (4 KiB each on ext4, a few bytes on
#   tmpfs); here it is counted as dpkg-gencontrol does, and dpkg-deb packs it.

set(kitFolderPermissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                         WORLD_READ WORLD_EXECUTE)

# Stops cpack when a step of making `package` anew failed.
function(kit_check_statuses package statuses)
  if(NOT statuses MATCHES "^0(;0)*$")
    message(FATAL_ERROR "${package}: could not be made anew (exit statuses ${statuses})")
  endif()
endfunction()

function(kit_tar_gz_anew package stagingFolder staged)
  execute_process(
    COMMAND tar --create --format=gnu --sort=name --owner=root:0 --group=root:0 --mode=go-w
            --mtime=@$ENV{SOURCE_DATE_EPOCH} --directory=${stagingFolder} ${staged}
    COMMAND gzip -9 -n
    OUTPUT_FILE ${package}
    RESULTS_VARIABLE statuses)
  kit_check_statuses(${package} "${statuses}")
endfunction()

function(kit_zip_anew package stagingFolder staged)
  file(GLOB_RECURSE members RELATIVE ${stagingFolder} LIST_DIRECTORIES false ${stagingFolder}/${staged}/*)
  list(SORT members)
  execute_process(
    # A zip file holds its times as local times: the time zone is UTC's.
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${CMAKE_COMMAND} -E tar cf ${package} --format=zip -- ${members}
    WORKING_DIRECTORY ${stagingFolder}
    RESULTS_VARIABLE statuses)
  kit_check_statuses(${package} "${statuses}")
endfunction()

function(kit_deb_anew package)
  set(tree ${package}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} RESULTS_VARIABLE statuses)
  kit_check_statuses(${package} "${statuses}")
  # The package's own folder, /, whatever the umask made it.
  file(CHMOD ${tree} PERMISSIONS ${kitFolderPermissions})

  # dpkg-gencontrol's count: a file's size in KiB rounded up, 1 for any other
  # entry (a folder; the package has no links), the root folder included, the
  # control data (DEBIAN) not.
  set(installedSize 1)
  file(GLOB_RECURSE entries RELATIVE ${tree} LIST_DIRECTORIES true ${tree}/*)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^DEBIAN(/|$)")
      continue()
    elseif(IS_DIRECTORY ${tree}/${entry})
      math(EXPR installedSize "${installedSize} + 1")
    else()
      file(SIZE ${tree}/${entry} bytes)
      math(EXPR installedSize "${installedSize} + (${bytes} + 1023) / 1024")
    endif()
  endforeach()
  file(READ ${tree}/DEBIAN/control control)
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${installedSize}\n"
         control "${control}")
  file(WRITE ${tree}/DEBIAN/control "${control}")

  execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build ${tree} ${package}
                  OUTPUT_QUIET RESULTS_VARIABLE statuses)
  kit_check_statuses(${package} "${statuses}")
  file(REMOVE_RECURSE ${tree})
endfunction()

get_filename_component(staged ${CPACK_TEMPORARY_DIRECTORY} NAME)
get_filename_component(stagingFolder ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.tar\\.gz$")
    kit_tar_gz_anew(${package} ${stagingFolder} ${staged})
  elseif(package MATCHES "\\.zip$")
    kit_zip_anew(${package} ${stagingFolder} ${staged})
  elseif(package MATCHES "\\.deb$")
    kit_deb_anew(${package})
  endif()
endforeach()
