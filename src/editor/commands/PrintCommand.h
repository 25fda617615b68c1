#pragma once
// "Skriv ut": the open picture on one page, under the name of its own patient. The page is made from a
// copy, so unsaved edits stay.

#include <QObject>

#include <memory>

class QPrinter;

namespace orvand {

class EditorFrame;

class PrintCommand : public QObject {
public:
    explicit PrintCommand(EditorFrame& frame);

private:
    std::unique_ptr<QPrinter> openPrinter() const;
    void print();

    EditorFrame& frame_;
};

} // namespace orvand
