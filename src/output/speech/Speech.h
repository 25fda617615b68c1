#pragma once
// The module's voice. The settings of section Text2Speech switch on either or both of its two sets of
// voice settings; with neither, or with no speech service, it is silent.

#include <QStringList>

#include <memory>

namespace orvand {

class TfrmSAPI51;
class Tvoiceform;

class Speech {
public:
    /// Tells the user of a voice that is switched on but cannot be had.
    Speech();
    ~Speech();

    bool SAPI4Available();
    bool SAPI51Available();
    QStringList voices();

    /// Returns at once, and never throws.
    void say(const QString& text);

private:
    void setUp();

    bool isSetUp_ = false;
    std::unique_ptr<Tvoiceform> sapi4_;
    std::unique_ptr<TfrmSAPI51> sapi51_;
};

} // namespace orvand
