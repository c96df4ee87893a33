# SPDX-License-Identifier: MIT
# The Debian packages of everything installed (scripts/package.sh builds them):
#   lumora       the program, its private library, the plug-ins and the hacks;
#   lumora-data  the modules' pictures, sounds and sheet layouts, the same on
#                every architecture.
# Each carries the licence as debian/copyright and the changelog, both as
# Debian's policy places them.

# The package documents, made from the templates with the project's details.
set(lumora_doc_dir ${CMAKE_BINARY_DIR}/share/doc)
configure_file(${CMAKE_SOURCE_DIR}/debian/copyright.in ${lumora_doc_dir}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/debian/changelog.in ${lumora_doc_dir}/changelog @ONLY)
add_custom_command(OUTPUT ${lumora_doc_dir}/changelog.gz
  COMMAND gzip -9nkf ${lumora_doc_dir}/changelog
  DEPENDS ${lumora_doc_dir}/changelog VERBATIM)
add_custom_target(lumora_package_docs ALL DEPENDS ${lumora_doc_dir}/changelog.gz)
foreach(component IN ITEMS lumora data)
  set(package lumora)
  if(component STREQUAL data)
    set(package lumora-data)
  endif()
  install(FILES ${lumora_doc_dir}/copyright ${lumora_doc_dir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
# Values reach CPack as written (the descriptions hold quotes).
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL lumora data)
set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${LUMORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LUMORA_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_LUMORA_PACKAGE_NAME lumora)
set(CPACK_COMPONENT_LUMORA_DESCRIPTION "animated OpenGL screen savers for the Linux desktop
An aquarium, a flying message, fireworks over a harbour, a warp flight
through the stars, a starry night city, bouncing line art, a particle
shower, a Mandelbrot zoom tour and drifting circles.
.
Each module runs as an XScreenSaver hack with its own settings dialog, or
in the lumora program: in a window, full screen, or headless to PNG
files. Run \"lumora xscreensaver-install\" to list the modules in
XScreenSaver.")
# Dependencies are worked out from the shared libraries the program links;
# its own library is private and travels in the package.
set(CPACK_DEBIAN_LUMORA_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
set(CPACK_DEBIAN_LUMORA_PACKAGE_DEPENDS "lumora-data (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_LUMORA_PACKAGE_RECOMMENDS "xscreensaver, fonts-noto-cjk, fonts-noto-color-emoji")
set(CPACK_DEBIAN_LUMORA_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/debian/postinst)
set(CPACK_DEBIAN_LUMORA_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_DATA_PACKAGE_NAME lumora-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
set(CPACK_COMPONENT_DATA_DESCRIPTION "pictures, sounds and settings layouts for the Lumora screen savers
The artwork of the aquarium, fireworks, warp and starry night modules,
the sounds of the aquarium and the fireworks, and every module's settings
sheet layout. The lumora package needs them.")

set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# Debugging symbols stay in the build tree.
set(CPACK_STRIP_FILES ON)
include(CPack)
