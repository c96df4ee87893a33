# SPDX-License-Identifier: MIT
# Who makes Lumora and where it lives. The package's Maintainer and Homepage
# fields, debian/copyright, the changelog, the manual pages and every
# settings sheet's home-page button take these values from here.
set(LUMORA_HOMEPAGE "https://lumora.example.org/" CACHE STRING "The project's home page")
set(LUMORA_MAINTAINER "The Lumora developers <lumora@example.org>" CACHE STRING "The package's maintainer")
set(LUMORA_AQUARIUM_HOMEPAGE "${LUMORA_HOMEPAGE}aquarium/")

# The release date is the one in the changelog's newest entry; the manual
# pages carry it, so a rebuild of the same release writes the same pages.
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog.in lumora_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT lumora_changelog_trailer MATCHES ", ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "debian/changelog.in: the newest entry has no date")
endif()
set(lumora_day ${CMAKE_MATCH_1})
set(lumora_year ${CMAKE_MATCH_3})
set(lumora_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND lumora_months ${CMAKE_MATCH_2} lumora_month)
math(EXPR lumora_month "${lumora_month} + 1")
if(lumora_month LESS 10)
  set(lumora_month "0${lumora_month}")
endif()
set(LUMORA_RELEASE_DATE "${lumora_year}-${lumora_month}-${lumora_day}")
