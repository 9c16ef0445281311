# The modal ends once more with the windows managed by a window manager.
add_test(NAME forms.ModalEnd.UnderAWindowManager
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-window-manager $<TARGET_FILE:${target}>
          --gtest_filter=ModalEnd.EveryWayOfClosingReturnsAtOnceAndGivesTheOwnerBackItsKeyboard)
set_tests_properties(forms.ModalEnd.UnderAWindowManager PROPERTIES TIMEOUT ${area_timeout} RESOURCE_GROUPS wine:1
  PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] 1 test\\.")
