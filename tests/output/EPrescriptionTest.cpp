/*
 * Tests the e-prescription SOAP client through real requests to a local peer. The service hands
 * its envelope to a transport function, which notes the action and posts the envelope with
 * HttpsClient; the peer replies with what answerWith() prepared and keeps the request for sent().
 * The answer therefore has to be set before a call, and sent() used after one.
 */
#include "output/eprescription/IServiceBravaErecept.h"
#include "platform/Error.h"
#include "platform/net/HttpsClient.h"
#include "support/output/LoopbackService.h"
#include "support/platform/Testing.h"

#include <gtest/gtest.h>

namespace orvand::erecept {

class EPrescriptionTest : public testing::Test {
protected:
    void answerWith(const QByteArray& body)
    {
        // The prefix i is declared here because bodies may use i:nil.
        peer.answer = "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/' "
                      "xmlns:i='http://www.w3.org/2001/XMLSchema-instance'><e:Body>" +
                      body + "</e:Body></e:Envelope>";
    }

    QString sent(const QString& expression)
    {
        // An outside XML tool evaluates the XPath, so the check does not lean on the client's own
        // parser. At least one request must have arrived.
        return runTool("xmllint", {"--xpath", expression, "-"}, peer.requests.last().body).trimmed();
    }

    LoopbackService peer;
    HttpsClient client;
    QString action;
    // The lambda uses peer, client and action through this, so they are declared ahead of the
    // service.
    IServiceBravaErecept service{[this](const QString& soapAction, const QByteArray& envelope) {
        action = soapAction;
        return client.send({peer.endpoint(), "/", "text/xml", envelope}, [](qint64, qint64) {});
    }};
};

TEST_F(EPrescriptionTest, SendsOnlyTheElementsThatHoldAValue)
{
    answerWith("<AddPatientAndPrescriptionSetResponse><AddPatientAndPrescriptionSetResult>ok"
               "</AddPatientAndPrescriptionSetResult></AddPatientAndPrescriptionSetResponse>");
    // False is a value and must be sent, unlike a field left unset. Two fields are set, so the
    // item has two child elements.
    const PrescriptionItem item{.SubstitutionTypeEby = false, .TimeUnit = TimeUnit::Mn};
    EXPECT_EQ(service.AddPatientAndPrescriptionSet({.Sender = "a<b"}, {}, {.FamilyName = "Öberg"},
                                                   {.PrescriptionItems = ArrayOfPrescriptionItem{item}}),
              "ok");
    EXPECT_EQ(action, serviceNamespace + "IServiceBravaErecept/AddPatientAndPrescriptionSet");
    // The texts of the whole envelope in order: "a<b", "Öberg", "false", "Mn". The "<" survives
    // only if it was escaped.
    EXPECT_EQ(sent("string(/)"), "a<bÖbergfalseMn");
    EXPECT_EQ(sent("count(//*[local-name()='PrescriptionItem']/*)"), "2");
    EXPECT_EQ(sent("namespace-uri(//*[local-name()='FamilyName'])"), contractNamespace);
}

TEST_F(EPrescriptionTest, ReadsResultsAndRaisesFaults)
{
    // The nil Aperak must read as unset, or the comparison with a set holding just the items would
    // fail.
    answerWith("<GetPrescriptionsResponse><GetPrescriptionsResult xmlns:a='urn:a'><a:PrescriptionSet>"
               "<a:Aperak i:nil='true'/><a:PrescriptionItems><a:PrescriptionItem><a:CareCoverageType>R"
               "</a:CareCoverageType><a:TimeValue>3</a:TimeValue></a:PrescriptionItem></a:PrescriptionItems>"
               "</a:PrescriptionSet></GetPrescriptionsResult></GetPrescriptionsResponse>");
    const PrescriptionItem item{.CareCoverageType = CareCoverageType::R, .TimeValue = 3};
    EXPECT_EQ(service.GetPrescriptions({}, 30),
              ArrayOfPrescriptionSet{{.PrescriptionItems = ArrayOfPrescriptionItem{item}}});

    // A fault must surface as an exception, not as an empty result.
    answerWith("<e:Fault><faultstring>Nej</faultstring></e:Fault>");
    EXPECT_THROW(service.GetValidationErrors(), Error);
}

} // namespace orvand::erecept
