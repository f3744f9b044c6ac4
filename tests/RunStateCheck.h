#pragma once

#include "script/TksRunStateSaver.h"

#include <gtest/gtest.h>

// The base of every fixture that touches the engine's run state: whatever a test sets, it is
// given back after the test as it was before (the script variables included).
class TksRunStateFixture : public testing::Test
{
private:
    TksRunStateSaver FSavedRunState;
};

// The same for a value-parameterised fixture.
template <class T>
class TksRunStateFixtureWithParam : public TksRunStateFixture, public testing::WithParamInterface<T>
{
};

// Fails a test that leaves the engine's run state other than it found it, naming what it
// changed, and then puts the state back so that the next test does not start from it. Installed
// by the test programs' main.
class TksRunStateCheck : public testing::EmptyTestEventListener
{
public:
    void OnTestStart(const testing::TestInfo &) override;
    void OnTestEnd(const testing::TestInfo &) override;

private:
    TksRunStateSnapshot FBefore;
};
