#pragma once
// One patient's pictures in Digora, to choose from. It stays open after "OK" and deletes itself when
// it is closed.

#include "acquisition/digora/DigoraProtocol.h"

#include <QDialog>

namespace orvand {

class TfrmImportFileFromDigora : public QDialog {
public:
    using Fetch = std::function<void(const QList<DigoraPicture>& chosen, bool eraseWhenSaved)>;

    TfrmImportFileFromDigora(const QString& patient, const QList<DigoraPicture>& pictures, const Fetch& fetch,
                             QWidget* parent);
};

} // namespace orvand
