// Tests of the marking card as a PDF.
#include <gtest/gtest.h>
