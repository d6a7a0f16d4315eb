# Ways to shorten a build from scratch. None changes what is built, tested or checked.
#   PENTRA_PCH     the GoogleTest and Qt headers are compiled once per kind of target (test,
#                  qt) and reused by every target of that kind
#   PENTRA_UNITY   the sources of each target are compiled in batches of
#                  PENTRA_UNITY_BATCH, one compiler run per batch
#   PENTRA_LINKER  the linker the compiler runs (mold, lld); empty for its default
option(PENTRA_PCH "Precompile the GoogleTest and Qt headers" OFF)
option(PENTRA_UNITY "Compile the sources of each target in batches (unity build)" OFF)
set(PENTRA_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build")
set(PENTRA_LINKER "" CACHE STRING "Linker for the compiler to run (mold, lld); empty for its default")

if(PENTRA_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${PENTRA_UNITY_BATCH})
endif()

# Sources a unity build compiles alone: each defines a file-local helper under a name that
# another source of its target defines too.
set(PENTRA_UNITY_ALONE
  src/automation/CronSchedule.cpp
  src/values/DateReading.cpp
  src/xml/XmlEncoding.cpp
  src/xml/XmlText.cpp
  src/xmlsource/LineCount.cpp
  src/ui/automation/NewTaskWizard.cpp
  src/ui/automation/TaskSchedulerForm.cpp
  src/ui/destination/FieldMapModel.cpp
  src/ui/dialogs/CreateTableDlg.cpp
  src/ui/dialogs/ExceptionReportDlg.cpp
  src/ui/dialogs/SqliteLogonForm.cpp
  src/ui/main/DBObjectView.cpp
  src/ui/main/MainForm.cpp
  src/ui/screenshots/WizardScreenshots.cpp
  src/ui/source/FolderChoiceWidgets.cpp
  src/ui/source/OpenUrlDlg.cpp
  src/ui/source/XmlSourceWidgets.cpp
  src/ui/sql/SqlForm.cpp
  src/ui/wizard/ExecuteController.cpp
  src/ui/wizard/SummaryDlg.cpp
  tests/values/DateFormatFitTest.cpp
  tests/xml/XmlValueRulesTest.cpp
  tests/xmlsource/RecordShapesTest.cpp
  tests/xmlsource/XmlStructureTest.cpp)

# Marks those of SOURCES that PENTRA_UNITY_ALONE names.
function(pentra_unity_alone)
  foreach(source IN LISTS ARGN)
    get_filename_component(source ${source} ABSOLUTE)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
    if(path IN_LIST PENTRA_UNITY_ALONE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

if(PENTRA_LINKER)
  find_program(PENTRA_LINKER_PROGRAM NAMES ld.${PENTRA_LINKER} ${PENTRA_LINKER} REQUIRED)
  add_link_options(-fuse-ld=${PENTRA_LINKER})
endif()

# The heavy headers, by kind of target. The core's sources include few and small ones:
# loading a precompiled standard library costs them more than parsing what they include.
set(PENTRA_PCH_HEADERS_test <gtest/gtest.h> <gmock/gmock.h>)
set(PENTRA_PCH_LIBS_test GTest::gtest GTest::gmock)
set(PENTRA_PCH_HEADERS_qt
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QFileDialog>
  <QGridLayout> <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QMessageBox>
  <QPlainTextEdit> <QProgressBar> <QPushButton> <QString> <QTableWidget> <QToolButton>
  <QTreeWidget> <QVBoxLayout> <QWidget>)
set(PENTRA_PCH_LIBS_qt Qt6::Widgets)

# Gives TARGET the precompiled headers of its KIND (test or qt) when PENTRA_PCH is on.
# They are built once, by a target of their own whose flags the targets of that kind share.
function(pentra_precompile target kind)
  if(NOT PENTRA_PCH)
    return()
  endif()
  set(owner pentra_pch_${kind})
  if(NOT TARGET ${owner})
    set(stub ${PROJECT_BINARY_DIR}/pch/${kind}.cpp)
    file(CONFIGURE OUTPUT ${stub} CONTENT "// The precompiled headers of the ${kind} targets.\n")
    add_library(${owner} OBJECT ${stub})
    target_link_libraries(${owner} PRIVATE ${PENTRA_PCH_LIBS_${kind}})
    target_precompile_headers(${owner} PRIVATE ${PENTRA_PCH_HEADERS_${kind}})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()
