#pragma once
// The desktop's printers and print dialogs. A subclass stands in for them for as long as it lives.

#include <QPrinter>

#include <functional>
#include <memory>

class QPainter;

namespace orvand {

class PrintSystem {
public:
    static PrintSystem& current();
    virtual ~PrintSystem();
    Q_DISABLE_COPY_MOVE(PrintSystem)

    virtual QStringList printerNames() const;
    /// No name gives the default printer.
    virtual std::unique_ptr<QPrinter> open(const QString& name);
    /// Empty when the output goes to a file.
    virtual QString nameOf(const QPrinter& printer) const;

    enum class Purpose { Print, ChooseOnly };

    // Both give false when the user cancels.
    virtual bool showPrintDialog(QPrinter& printer, QWidget* parent, Purpose purpose = Purpose::Print);
    virtual bool showPageSetup(QPrinter& printer, QWidget* parent);

    /// On a workstation without printers, asks where the job is to go. False when the user cancels.
    bool ensureDestination(QPrinter& printer, QWidget* parent);

protected:
    PrintSystem();

private:
    PrintSystem* previous_;
};

/// Runs one job. Throws when the printer does not take it.
void printJob(QPrinter& printer, const QString& jobName, const std::function<void(QPainter&)>& paint);

} // namespace orvand
