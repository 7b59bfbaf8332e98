// A one-shot timer the link engine arms and disarms; QtLinkTimer for real use, a fake in tests
// that fires only when the test says so.
#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <utility>

namespace zelt {

class LinkTimer {
  public:
    virtual ~LinkTimer() = default;
    // Starts the timer (again) so that it fires once after `interval`.
    virtual void arm(std::chrono::milliseconds interval) = 0;
    virtual void disarm() = 0;
    virtual bool isArmed() const = 0;

    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }

  protected:
    void fire() {
        if (handler_) handler_();
    }

  private:
    std::function<void()> handler_;
};

class QtLinkTimer : public LinkTimer {
  public:
    QtLinkTimer();
    void arm(std::chrono::milliseconds interval) override;
    void disarm() override { timer_.stop(); }
    bool isArmed() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};

}  // namespace zelt
