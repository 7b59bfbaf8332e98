// The main window against the virtual radio: a radio on a pseudo-terminal that the program's
// port opens by its device path.
#pragma once

#include "radiosim/virtualradio.h"
#include "test_shell_fixture.h"

namespace zelt::test {

class ShellRadioTest : public ShellFixture {
  protected:
    sim::VirtualRadio radio;

    void SetUp() override {
        ShellFixture::SetUp();
        QString error;
        ASSERT_TRUE(radio.start(&error)) << error.toStdString();
        start();
        app.PortPath = radio.devicePath();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        radio.stop();
    }
};

}  // namespace zelt::test
