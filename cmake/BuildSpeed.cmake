# Ways to shorten a build from scratch. None changes what is built, tested or checked.
#   PENTRA_UNITY   the sources of each target are compiled in batches of
#                  PENTRA_UNITY_BATCH, one compiler run per batch
#   PENTRA_LINKER  the linker the compiler runs (mold, lld); empty for its default
# Precompiled headers do not pay here: with GCC 12 at -O2 -g, loading a precompiled GoogleTest
# or Qt header (130-220 MB) costs as much as parsing it; the time goes to generating code.
option(PENTRA_UNITY "Compile the sources of each target in batches (unity build)" ON)
set(PENTRA_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build")
set(PENTRA_LINKER mold CACHE STRING "Linker for the compiler to run (mold, lld); empty for its default")

if(PENTRA_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${PENTRA_UNITY_BATCH})
endif()

# Sources a unity build compiles alone: each defines a file-local helper under a name that
# another source of its target defines too, or one that hides a name the later sources of its
# batch mean from an enclosing namespace. A source that fails to compile only in a unity
# build ("redefinition of ... {anonymous}::", a call that finds the wrong helper) belongs here.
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
  tests/cli/CliRun.cpp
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
