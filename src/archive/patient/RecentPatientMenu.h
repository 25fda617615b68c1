#pragma once
// The menu items that open one of the last five patients again.

#include <QObject>

#include <functional>
#include <vector>

class QAction;

namespace orvand {

class RecentPatientMenu : public QObject {
public:
    explicit RecentPatientMenu(const std::function<void(int patientNr)>& open);

    const std::vector<QAction*>& actions() const { return actions_; }
    void refresh();

private:
    std::vector<QAction*> actions_;
};

} // namespace orvand
