// Window tests (see window_test.cpp for the application they run in).
#include <gtest/gtest.h>
