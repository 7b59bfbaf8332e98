// The main window against the virtual radio: a radio on a pseudo-terminal that the program's
// port opens by its device path.
#pragma once

#include "model/image.h"
#include "radiosim/virtualradio.h"
#include "test_shell_fixture.h"

namespace zelt::test {

// The image a radio holding `source` gives.
inline RadioImage packed(const Codeplug& source) {
    Codeplug cp = source;
    RadioImage image;
    ClearImage(image);
    PackImage(cp, image);
    return image;
}

class ShellRadioTest : public ShellFixture {
  protected:
    sim::VirtualRadio radio;

    // What a suite sets up between the radio's start and the main window's.
    virtual void beforeStart() {}

    void SetUp() override {
        ShellFixture::SetUp();
        QString error;
        ASSERT_TRUE(radio.start(&error)) << error.toStdString();
        beforeStart();
        start();
        app.PortPath = radio.devicePath();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        radio.stop();
    }
};

}  // namespace zelt::test
