// Tests of the texts a refusal shows in Russian.
#include <gtest/gtest.h>
