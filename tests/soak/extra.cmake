# Thousands of full lifetimes of every kind take minutes, not seconds.
set(area_timeout 1200)
# The soak measures how many more USER objects can be made, and Wine keeps one
# USER table for all processes of a prefix: no other test may run meanwhile.
cmake_language(DEFER CALL set_tests_properties
  soak.Soak.EveryKindLivesAndDiesThousandsOfTimes soak.Soak.RecreatedWindowsLeaveNothingBehind
  PROPERTIES RUN_SERIAL TRUE)
