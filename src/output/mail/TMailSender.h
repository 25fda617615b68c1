#pragma once
// Hands a mail to the desktop's mail client, where the user edits and sends it.

#include <QObject>
#include <QStringList>

namespace orvand {

struct Mail {
    QStringList ToEmail{};
    QStringList ToCCEmail{};
    QStringList ToBCCEmail{};
    QString Subject{};
    QStringList TextToSend{};
    /// The attachments' full paths. The files must stay until the mail has been sent.
    QStringList FileNames{};
};

class TMailSender : public QObject {
public:
    ~TMailSender() override;

    /// Does not wait for the client, and shows a failure of its hand-over when that comes.
    /// Throws when the workstation has no mail client.
    void Execute(const Mail& mail);
    /// Throws when the workstation has no mail client, before anything is asked or prepared for nothing.
    static void requireClient();
};

} // namespace orvand
