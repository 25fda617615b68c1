/*
 * Sends each service operation as one SOAP request and turns the answer into contract types. A
 * Call opens the envelope when it is constructed, with() appends arguments, and send() closes the
 * document, hands the bytes to the transport and reads the result. write and read mirror each
 * other: both pick a branch by the kind of type and recurse through the static elements function
 * of a contract type, so one list of fields serves both directions. A Call is good for a single
 * send, and its chain has to stay within one expression, because it is a temporary.
 */
#include "output/eprescription/IServiceBravaErecept.h"

#include "platform/Error.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace orvand::erecept {

namespace {

const QString envelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

template <class T>
concept Array = requires
{
    T::value_type::itemName;
};

template <class T>
void write(QXmlStreamWriter& xml, const QString& space, const QString& name, const T& value)
{
    xml.writeStartElement(space, name);
    // The enumerator's number is its index in namesOf, so the names must stand in the order of the
    // enumerators, counted from zero: the value 2 writes the third name. read does the reverse.
    if constexpr (std::is_enum_v<T>) {
        xml.writeCharacters(namesOf(value)[static_cast<size_t>(value)]);
    } else if constexpr (std::is_constructible_v<QVariant, T>) {
        xml.writeCharacters(QVariant(value).toString());
    } else if constexpr (Array<T>) {
        for (const auto& item : value)
            write(xml, contractNamespace, item.itemName, item);
    } else {
        // A field that is not set writes no element at all, neither an empty nor a nil one.
        T::elements(value, [&](const char* element, const auto& field) {
            if (field)
                write(xml, contractNamespace, element, *field);
        });
    }
    xml.writeEndElement();
}

/// Null when the element is absent or nil.
QDomElement child(const QDomElement& parent, const QString& name)
{
    const QDomElement element = parent.firstChildElement(name);
    const bool nil = element.attributeNS("http://www.w3.org/2001/XMLSchema-instance", "nil") == "true";
    return nil ? QDomElement() : element;
}

template <class T>
T read(const QDomElement& element)
{
    T value{};
    if constexpr (std::is_enum_v<T>) {
        const auto names = namesOf(value);
        const auto found = std::find(names.begin(), names.end(), element.text());
        // A name that is not in the list is an error and never falls back to the first enumerator.
        if (found == names.end())
            throw Error("Okänt värde i " + element.localName() + ": " + element.text());
        value = static_cast<T>(found - names.begin());
    } else if constexpr (std::is_constructible_v<QVariant, T>) {
        value = QVariant(element.text()).value<T>();
    } else if constexpr (Array<T>) {
        using Item = typename T::value_type;
        for (auto item = element.firstChildElement(Item::itemName); !item.isNull();
             item = item.nextSiblingElement(Item::itemName))
            value.push_back(read<Item>(item));
    } else {
        // Fields are looked up by name, so their order in the answer does not matter and unknown
        // elements are passed over. A missing or nil one leaves its optional empty.
        T::elements(value, [&]<class Field>(const char* name, std::optional<Field>& field) {
            if (const QDomElement found = child(element, name); !found.isNull())
                field = read<Field>(found);
        });
    }
    return value;
}

/// One request being put together.
class Call {
public:
    explicit Call(QString operation) : operation_(std::move(operation))
    {
        xml_.writeStartDocument();
        // Declared ahead of Envelope so that the prefixes land on the root element. A namespace
        // without a prefix here, such as serializationNamespace, gets one made up by the writer
        // where it is used.
        xml_.writeNamespace(envelopeNamespace, "soap");
        xml_.writeNamespace(serviceNamespace, "s");
        xml_.writeNamespace(contractNamespace, "c");
        xml_.writeStartElement(envelopeNamespace, "Envelope");
        xml_.writeStartElement(envelopeNamespace, "Body");
        xml_.writeStartElement(serviceNamespace, operation_);
    }

    Call& with(const QString& name, const auto& value, const QString& space = contractNamespace)
    {
        write(xml_, space, name, value);
        return *this;
    }

    template <class Result>
    Result send(const IServiceBravaErecept::Transport& transport)
    {
        // Closes every element still open. envelope_ is not a whole document before this, so it
        // has to come ahead of the transport call.
        xml_.writeEndDocument();
        QDomDocument answer;
        answer.setContent(transport(serviceNamespace + "IServiceBravaErecept/" + operation_, envelope_),
                          true);
        // child() of a null element is null again, so an answer without a Body passes the fault
        // check and ends as an unexpected answer.
        const QDomElement body = child(answer.documentElement(), "Body");
        if (const QDomElement fault = child(body, "Fault"); !fault.isNull())
            throw Error(child(fault, "faultstring").text());
        const QDomElement response = child(body, operation_ + "Response");
        if (response.isNull())
            throw Error("Oväntat svar på " + operation_);
        // An absent or nil result is not an error: a QString comes back empty, a list without
        // items.
        return read<Result>(child(response, operation_ + "Result"));
    }

private:
    QString operation_;
    QByteArray envelope_;
    // Holds a pointer to envelope_, so envelope_ must be declared, and thereby constructed, first.
    QXmlStreamWriter xml_{&envelope_};
};

} // namespace

ArrayOfPrescriptionSet IServiceBravaErecept::GetPrescriptions(const Ticket& ticket, int historydays) const
{
    return Call("GetPrescriptions")
        .with("ticket", ticket)
        .with("historydays", historydays)
        .send<ArrayOfPrescriptionSet>(transport_);
}

ArrayOfPrescriptionSet IServiceBravaErecept::GetPrescriptionsByHealthCareAgent(
    const Ticket& ticket, const HealthCareAgent& healthCareAgent, int historydays) const
{
    return Call("GetPrescriptionsByHealthCareAgent")
        .with("ticket", ticket)
        .with("healthCareAgent", healthCareAgent)
        .with("historydays", historydays)
        .send<ArrayOfPrescriptionSet>(transport_);
}

PrescriptionSet IServiceBravaErecept::GetPrescriptionBySessionGuid(const Ticket& ticket,
                                                                   const guid& sessionGuid) const
{
    return Call("GetPrescriptionBySessionGuid")
        .with("ticket", ticket)
        .with("sessionGuid", sessionGuid, serializationNamespace)
        .send<PrescriptionSet>(transport_);
}

QString IServiceBravaErecept::LoginHealthCareAgent(const Ticket& ticket,
                                                   const HealthCareAgent& healthCareAgent) const
{
    return Call("LoginHealthCareAgent")
        .with("ticket", ticket)
        .with("healthCareAgent", healthCareAgent)
        .send<QString>(transport_);
}

QString IServiceBravaErecept::AddPatient(const Ticket& ticket, const HealthCareAgent& healthCareAgent,
                                         const Patient& patient) const
{
    return Call("AddPatient")
        .with("ticket", ticket)
        .with("healthCareAgent", healthCareAgent)
        .with("patient", patient)
        .send<QString>(transport_);
}

QString IServiceBravaErecept::AddPatientAndPrescriptionSet(const Ticket& ticket,
                                                           const HealthCareAgent& healthCareAgent,
                                                           const Patient& patient,
                                                           const PrescriptionSet& prescriptionSet) const
{
    return Call("AddPatientAndPrescriptionSet")
        .with("ticket", ticket)
        .with("healthCareAgent", healthCareAgent)
        .with("patient", patient)
        .with("prescriptionSet", prescriptionSet)
        .send<QString>(transport_);
}

ArrayOfValidationError IServiceBravaErecept::GetValidationErrors() const
{
    // Without arguments the operation element goes out empty.
    return Call("GetValidationErrors").send<ArrayOfValidationError>(transport_);
}

} // namespace orvand::erecept
