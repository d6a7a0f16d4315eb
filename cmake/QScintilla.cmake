# QScintilla for Qt 6 (the code and file views) comes without a CMake package or .pc file:
# the imported target QScintilla::QScintilla is made from its header and library.
if(NOT TARGET QScintilla::QScintilla)
  find_path(QScintilla_INCLUDE_DIR NAMES Qsci/qsciscintilla.h
            HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}" PATH_SUFFIXES qt6 REQUIRED)
  find_library(QScintilla_LIBRARY NAMES qscintilla2_qt6 REQUIRED)
  add_library(QScintilla::QScintilla UNKNOWN IMPORTED)
  set_target_properties(QScintilla::QScintilla PROPERTIES
    IMPORTED_LOCATION "${QScintilla_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${QScintilla_INCLUDE_DIR}"
    INTERFACE_COMPILE_DEFINITIONS QSCINTILLA_DLL)
endif()
