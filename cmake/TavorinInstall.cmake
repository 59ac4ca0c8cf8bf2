# Installing and packaging. The program finds its data beside the executable,
# so it installs as one folder, <prefix>/lib/tavorin-vantix, with a link on the
# PATH; the desktop entry, the icons, the project file type and the manual page
# go where the desktop and man look. Two components: "editor" (the program and
# its data) and "textures" (the 1.1 GB texture pack, a package of its own).
include(GNUInstallDirs)
# One plain folder below lib, whatever GNUInstallDirs makes of the library
# folder (lib/x86_64-linux-gnu on Debian).
set(TV_INSTALL_FOLDER lib/tavorin-vantix)

install(TARGETS tavorin-vantix OpenCLCheck tavorin-vantix-decoder RUNTIME DESTINATION ${TV_INSTALL_FOLDER}
        COMPONENT editor)
install(DIRECTORY ${TV_DATA_DIR}/settings ${TV_DATA_DIR}/images ${TV_DATA_DIR}/examples
                  ${TV_DATA_DIR}/translations ${TV_DATA_DIR}/addons
        DESTINATION ${TV_INSTALL_FOLDER} COMPONENT editor)
install(DIRECTORY ${TV_DATA_DIR}/textures DESTINATION ${TV_INSTALL_FOLDER} COMPONENT textures)

# The command on the PATH: a relative link, so that a tree installed under any
# prefix (or DESTDIR) works where it lies.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
file(CREATE_LINK ../${TV_INSTALL_FOLDER}/tavorin-vantix ${CMAKE_BINARY_DIR}/packaging/tavorin-vantix SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/tavorin-vantix DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT editor)

install(FILES packaging/tavorin-vantix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT editor)
install(FILES packaging/tavorin-vantix-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME tavorin-vantix.xml COMPONENT editor)
foreach(size 16 32 48 64 128 256)
  install(FILES resources/icons/app/tavorin-vantix-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tavorin-vantix.png COMPONENT editor)
endforeach()
# The manual page, compressed as Debian ships them.
find_program(TV_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/tavorin-vantix.1.gz
  COMMAND ${TV_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/tavorin-vantix.1 > ${CMAKE_BINARY_DIR}/packaging/tavorin-vantix.1.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/tavorin-vantix.1
  VERBATIM)
add_custom_target(tv_manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/tavorin-vantix.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/tavorin-vantix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT editor)
set(TV_DOC_FOLDER ${CMAKE_INSTALL_DATADIR}/doc/tavorin-vantix)
install(FILES README.md packaging/copyright DESTINATION ${TV_DOC_FOLDER} COMPONENT editor)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavorin-vantix-textures COMPONENT textures)
# The licence texts of the libraries the program links (the image libraries
# FreeImage reads through among them) and of the picture sets and fonts it
# uses, as the Debian packages of the build machine carry them.
foreach(package famfamfam-silk fonts-liberation libfreeimage3 libraw[0-9][0-9] libexiv2-[0-9]* libjpeg62-turbo zlib1g
        liblcms2-2 libqt6core6 ocl-icd-libopencl1 libtiff[0-9]* libpng16-16 libopenjp2-7 libopenexr-[0-9]*
        libwebp[0-9]* libjxr0)
  file(GLOB copyrights /usr/share/doc/${package}/copyright)
  foreach(copyright IN LISTS copyrights)
    get_filename_component(folder ${copyright} DIRECTORY)
    get_filename_component(name ${folder} NAME)
    install(FILES ${copyright} DESTINATION ${TV_DOC_FOLDER}/licences RENAME ${name} COMPONENT editor)
  endforeach()
endforeach()

# The Debian packages (scripts/package): the editor, and the texture pack it
# depends on. The libraries the program links give the dependencies
# (dpkg-shlibdeps); what it opens at run time is named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavorin-vantix)
set(CPACK_PACKAGE_VENDOR "Tavorin Vantix")
set(CPACK_PACKAGE_CONTACT "Tavorin Vantix developers <tavorin-vantix@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL editor textures)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The build keeps its debugging information; the package does not.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_EDITOR_PACKAGE_NAME tavorin-vantix)
set(CPACK_DEBIAN_EDITOR_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_EDITOR_PACKAGE_DEPENDS "tavorin-vantix-textures (= ${PROJECT_VERSION}), qt6-qpa-plugins, xdg-utils, fonts-liberation")
set(CPACK_DEBIAN_EDITOR_PACKAGE_RECOMMENDS "qt6-translations-l10n, ocl-icd-libopencl1, shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_EDITOR_PACKAGE_SUGGESTS "pocl-opencl-icd")
set(CPACK_DEBIAN_EDITOR_DESCRIPTION "photo editor for single photos and bracketed exposure series
Opens one photo, a RAW file or a bracketed exposure series, aligns,
de-ghosts and fuses it into one 16-bit image, tone-maps it and applies a
chain of effects from presets; paints selectively, crops, batch-processes
from the window or the command line (tavorin-vantix -batch) and saves.")
set(CPACK_DEBIAN_TEXTURES_PACKAGE_NAME tavorin-vantix-textures)
set(CPACK_DEBIAN_TEXTURES_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_TEXTURES_DESCRIPTION "textures of the Tavorin Vantix photo editor
The grain, bokeh, dust, fog, relief, frame, light and motif textures that
the effects and painters of the Tavorin Vantix photo editor read.")
# The menu, icon and file-type caches follow the installed files through the
# desktop packages' own triggers.
include(CPack)
