#pragma once

#include "editor/EditorContainer.h"
#include "store/NoteStore.h"
#include "support/TestSettings.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace nimbral::test {

// A shown window holding the editor column, over a store in a temporary folder with no notes.
class EditorColumnTest : public ::testing::Test {
protected:
    void SetUp() override;

    TestSettings settings;
    QTemporaryDir dir;
    std::unique_ptr<NoteStore> store;
    std::unique_ptr<QWidget> window;
    EditorContainer* container = nullptr;
};

} // namespace nimbral::test
