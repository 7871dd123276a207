# A Debian package of what `cmake --install` puts in place: `cpack -G DEB` in the build folder.
# Installing and packing take what is built and build nothing: the tests' `all` is not the package's.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nimbral)
set(CPACK_PACKAGE_VENDOR "The Nimbral developers")
set(CPACK_PACKAGE_CONTACT "The Nimbral developers <maintainers@nimbral.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Nimbral keeps notes in a floating, translucent window: rich text, checklists, boards, mind maps and drawings in nested folders, synced through a cloud folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# Library dependencies come from dpkg-shlibdeps; the platform plugins Qt loads at run time are not
# linked, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-speech-flite-plugin, pocketsphinx-en-us")
include(CPack)
