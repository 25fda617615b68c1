#pragma once
// The client side of the e-prescription web service: SOAP 1.1, document/literal, UTF-8.
// Whoever binds it to a service address supplies the transport. Faults and bad answers throw.

#include "output/eprescription/Contracts.h"

#include <QByteArray>

#include <functional>

namespace orvand::erecept {

inline const QString serviceNamespace = "http://erecept.example/";
inline const QString contractNamespace =
    "http://erecept.example/2004/07/eRecept.Data.Webservices.DataContracts";
inline const QString serializationNamespace = "http://erecept.example/2003/10/Serialization/";

class IServiceBravaErecept {
public:
    /// Posts an envelope under a SOAP action and returns the answering envelope.
    using Transport = std::function<QByteArray(const QString& action, const QByteArray& envelope)>;

    explicit IServiceBravaErecept(Transport transport) : transport_(std::move(transport)) {}

    ArrayOfPrescriptionSet GetPrescriptions(const Ticket& ticket, int historydays) const;
    ArrayOfPrescriptionSet GetPrescriptionsByHealthCareAgent(const Ticket& ticket,
                                                             const HealthCareAgent& healthCareAgent,
                                                             int historydays) const;
    PrescriptionSet GetPrescriptionBySessionGuid(const Ticket& ticket, const guid& sessionGuid) const;
    QString LoginHealthCareAgent(const Ticket& ticket, const HealthCareAgent& healthCareAgent) const;
    QString AddPatient(const Ticket& ticket, const HealthCareAgent& healthCareAgent,
                       const Patient& patient) const;
    QString AddPatientAndPrescriptionSet(const Ticket& ticket, const HealthCareAgent& healthCareAgent,
                                         const Patient& patient,
                                         const PrescriptionSet& prescriptionSet) const;
    ArrayOfValidationError GetValidationErrors() const;

private:
    Transport transport_;
};

} // namespace orvand::erecept
