// System facts for the port doctor, fixed by a test: devices, processes, lock files and open
// descriptors keyed by path, the running time of processes, installed units and the cable rule.
#pragma once

#include "link/portdoctor.h"

#include <map>

namespace zelt::test {

class FakeFacts : public SystemFacts {
  public:
    std::map<QString, DeviceFacts> devices;
    QString user = QStringLiteral("alice");
    QList<ProcessFacts> procs;
    std::map<QString, qint64> locks;
    std::map<QString, QList<qint64>> openBy;
    QStringList present;
    QStringList usb;
    std::map<qint64, qint64> ages;
    QStringList units;
    QString rule;

    DeviceFacts device(const QString& path) const override {
        const auto it = devices.find(path);
        return it == devices.end() ? DeviceFacts{} : it->second;
    }
    QString userName() const override { return user; }
    QList<ProcessFacts> processes() const override { return procs; }
    std::optional<qint64> lockFilePid(const QString& path) const override {
        const auto it = locks.find(path);
        return it == locks.end() ? std::nullopt : std::optional<qint64>(it->second);
    }
    QList<qint64> pidsWithOpen(const QString& path) const override {
        const auto it = openBy.find(path);
        return it == openBy.end() ? QList<qint64>{} : it->second;
    }
    QStringList presentDevices() const override { return present; }
    bool isUsbSerial(const QString& path) const override { return usb.contains(path); }
    qint64 runningSeconds(qint64 pid) const override {
        const auto it = ages.find(pid);
        return it == ages.end() ? -1 : it->second;
    }
    bool hasServiceUnit(const QString& unit) const override { return units.contains(unit); }
    QString cableRule() const override { return rule; }
};

}  // namespace zelt::test
