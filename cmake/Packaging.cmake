# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts under the prefix besides the programs, and the Debian package
# CPack builds from it (scripts/package.sh).
include(GNUInstallDirs)

# The package carries the product version the About box shows.
string(JOIN "." BINTOOL_VERSION ${BINTOOL_PRODUCT_VERSION})
set(BINTOOL_RELEASE_DATE 2026-12-15)
set(BINTOOL_APPSTREAM_ID org.example.velmor_bintool
    CACHE STRING "AppStream component id, the home page's domain reversed")
set(BINTOOL_HOMEPAGE "https://velmor-bintool.example.org"
    CACHE STRING "Home page named by the package and the AppStream metadata")
set(BINTOOL_MAINTAINER "The velmor-bintool developers <velmor-bintool@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

# A version bump without a changelog entry would ship a changelog that contradicts the package.
file(STRINGS ${PROJECT_SOURCE_DIR}/doc/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^velmor-bintool \\(${BINTOOL_VERSION}\\) ")
  message(FATAL_ERROR "doc/changelog: the top entry must be for version ${BINTOOL_VERSION}; "
                      "add an entry for it")
endif()

set(gen ${PROJECT_BINARY_DIR}/packaging)
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/velmor-bintool)

# Debian wants man pages and changelogs compressed without a timestamp (gzip -n).
function(bintool_gzip_target target input output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9nc ${input} > ${output}
    DEPENDS ${input} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

# Man pages: one Markdown page per program, turned into roff by go-md2man.
find_program(GO_MD2MAN go-md2man)
if(GO_MD2MAN)
  foreach(page velmor-bintool-cli velmor-bintool)
    configure_file(${PROJECT_SOURCE_DIR}/doc/man/${page}.1.md ${gen}/${page}.1.md @ONLY)
    add_custom_command(OUTPUT ${gen}/${page}.1
      COMMAND ${GO_MD2MAN} -in ${gen}/${page}.1.md -out ${gen}/${page}.1
      DEPENDS ${gen}/${page}.1.md VERBATIM)
    bintool_gzip_target(man_${page} ${gen}/${page}.1 ${gen}/${page}.1.gz)
    install(FILES ${gen}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
else()
  message(STATUS "go-md2man not found: no man pages (scripts/setup.sh installs it)")
endif()

install(FILES ${PROJECT_SOURCE_DIR}/res/completion/velmor-bintool-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME velmor-bintool-cli)

bintool_gzip_target(changelog ${PROJECT_SOURCE_DIR}/doc/changelog ${gen}/changelog.gz)
install(FILES ${gen}/changelog.gz ${PROJECT_SOURCE_DIR}/doc/copyright
              ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${docdir})

if(BINTOOL_BUILD_GUI)
  install(FILES ${PROJECT_SOURCE_DIR}/res/velmor-bintool.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${PROJECT_SOURCE_DIR}/res/velmor-bintool.metainfo.xml.in
                 ${gen}/${BINTOOL_APPSTREAM_ID}.metainfo.xml @ONLY)
  install(FILES ${gen}/${BINTOOL_APPSTREAM_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # Menu icons: the 256 px icon as drawn, the smaller sizes scaled from it.
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${PROJECT_SOURCE_DIR}/res/velmor-bintool.png DESTINATION ${icons}/256x256/apps)
  find_program(IMAGEMAGICK_CONVERT NAMES convert-im6.q16 convert)
  if(IMAGEMAGICK_CONVERT)
    foreach(size 16 22 24 32 48 64 128)
      set(icon ${gen}/icons/${size}/velmor-bintool.png)
      add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}/icons/${size}
        COMMAND ${IMAGEMAGICK_CONVERT} ${PROJECT_SOURCE_DIR}/res/velmor-bintool.png
                -resize ${size}x${size} -strip -define png:exclude-chunks=date,time ${icon}
        DEPENDS ${PROJECT_SOURCE_DIR}/res/velmor-bintool.png VERBATIM)
      list(APPEND scaled_icons ${icon})
      install(FILES ${icon} DESTINATION ${icons}/${size}x${size}/apps)
    endforeach()
    add_custom_target(menu_icons ALL DEPENDS ${scaled_icons})
  else()
    message(STATUS "ImageMagick not found: only the 256 px icon (scripts/setup.sh installs it)")
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmor-bintool)
set(CPACK_PACKAGE_VERSION ${BINTOOL_VERSION})
set(CPACK_PACKAGE_CONTACT ${BINTOOL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flash image composer for digital satellite receivers")
set(CPACK_PACKAGE_DESCRIPTION
    "velmor-bintool composes the flash image of a digital satellite receiver from a
source image, a boot logo, a font, a default channel database imported from a
spreadsheet workbook (.xls, .xlsx, .ods or .csv) and the receiver's factory
settings, and writes it byte for byte as the receiver expects it.

The package holds the desktop window, velmor-bintool, and its command-line
twin, velmor-bintool-cli, which describes, composes, exports and compares
images for scripts and production lines.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BINTOOL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's labels are Chinese; without a CJK font they show as boxes. Qt's own dialogs
# speak the window's language with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei, qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
