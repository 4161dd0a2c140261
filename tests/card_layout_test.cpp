// Tests of the marking card's layout and texts.
#include <gtest/gtest.h>
