# Forty thousand full lifetimes of every kind take close to half an hour.
set(area_timeout 3600)
# The soak measures how many more USER objects can be made, and Wine keeps one
# USER table for all processes of a prefix: no other test may run meanwhile.
cmake_language(DEFER CALL set_tests_properties
  soak.Soak.EveryKindLivesAndDiesThousandsOfTimes soak.Soak.RecreatedWindowsLeaveNothingBehind
  PROPERTIES RUN_SERIAL TRUE)
