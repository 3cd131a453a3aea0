#pragma once

// What GoogleTest programs of the platform need around Qt: an application object for the whole
// program.

#include <QCoreApplication>

#include <gtest/gtest.h>

// Holds an application object of type App (QCoreApplication, QGuiApplication...) from the first
// test to the last: `const auto* const x = ::testing::AddGlobalTestEnvironment(new
// AplikacjaTestow<QGuiApplication>("name"));`.
template <typename App>
class AplikacjaTestow : public ::testing::Environment {
public:
    explicit AplikacjaTestow(const char* name) : name_(name) {}
    void SetUp() override
    {
        static int argc = 1;
        static char* argv[] = {const_cast<char*>(name_), nullptr};
        app_ = new App(argc, argv);
    }
    void TearDown() override { delete app_; }

private:
    const char* name_;
    App* app_ = nullptr;
};
