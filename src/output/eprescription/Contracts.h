/*
 * Describes each message as a struct of optionals with a static `elements` that hands every name
 * and field to a visitor. Since `self` is deduced, one list serves both a const object being read
 * and a mutable one being filled. An enum's wire names come from the namesOf overload for its
 * type. A field missing from `elements` still compiles and still counts in ==, but no visitor ever
 * sees it.
 */
#pragma once
// The data contracts of the e-prescription web service. Every element is optional, and only those
// that hold a value are serialised. `elements` lists them in their order on the wire.

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace orvand::erecept {

// The enumerators' values are positions in the arrays below: TimeUnit::Mn is 2, and entry 2 of its
// names is "Mn". A new enumerator needs its name at the same place.
enum class CareCoverageType { U, R };
enum class IdType { NVN };
enum class TimeUnit { Dg, V, Mn };
enum class IdScheme { PNR, FDA };

// The argument's value is ignored; its type alone picks the overload, so generic code can call
// namesOf with any value of the enum.
constexpr auto namesOf(CareCoverageType)
{
    return std::array{"U", "R"};
}
constexpr auto namesOf(IdType)
{
    return std::array{"NVN"};
}
constexpr auto namesOf(TimeUnit)
{
    return std::array{"Dg", "V", "Mn"};
}
constexpr auto namesOf(IdScheme)
{
    return std::array{"PNR", "FDA"};
}

using guid = QString;

struct Ticket {
    std::optional<QString> Sender;
    std::optional<QString> SubSender;

    // `visit` is taken by value and called with fields of different types, so it must be generic,
    // and any state it gathers has to be held by reference.
    static void elements(auto& self, auto visit)
    {
        visit("Sender", self.Sender);
        visit("SubSender", self.SubSender);
    }
    // An unset field and one that holds an empty text are not equal.
    bool operator==(const Ticket&) const = default;
};

struct HealthCareAgent {
    std::optional<QString> PersonalNumber;

    static void elements(auto& self, auto visit) { visit("PersonalNumber", self.PersonalNumber); }
    bool operator==(const HealthCareAgent&) const = default;
};

struct Patient {
    std::optional<QString> City;
    std::optional<QString> FamilyName;
    std::optional<QString> FirstGivenName;
    // The type is written with its namespace because the member has the same name and would
    // otherwise hide it within the struct.
    std::optional<erecept::IdScheme> IdScheme;
    std::optional<QString> PNR;
    std::optional<QString> PostalCode;
    std::optional<QString> Sex;
    std::optional<QString> StreetName;
    std::optional<QString> Telecommunication;

    static void elements(auto& self, auto visit)
    {
        visit("City", self.City);
        visit("FamilyName", self.FamilyName);
        visit("FirstGivenName", self.FirstGivenName);
        visit("IdScheme", self.IdScheme);
        visit("PNR", self.PNR);
        visit("PostalCode", self.PostalCode);
        visit("Sex", self.Sex);
        visit("StreetName", self.StreetName);
        visit("Telecommunication", self.Telecommunication);
    }
    bool operator==(const Patient&) const = default;
};

struct PrescriptionItem {
    // Only the types held in the ArrayOf lists have an itemName; it names a single entry, for
    // which the list itself has no name to give.
    static constexpr auto itemName = "PrescriptionItem";

    std::optional<erecept::CareCoverageType> CareCoverageType;
    std::optional<int> DispensingRepeatNumber;
    std::optional<erecept::IdType> IdType;
    std::optional<QString> NumberOfPackages;
    std::optional<QString> ProductId;
    // A field set to false holds a value and differs from one left unset, so test has_value() and
    // not the contents.
    std::optional<bool> SubstitutionTypeEby;
    std::optional<bool> SubstitutionTypePro;
    // The unit and its number are separate optionals, and nothing here makes sure that both are
    // set.
    std::optional<erecept::TimeUnit> TimeUnit;
    std::optional<int> TimeValue;
    std::optional<QString> UnstructuredDosageAdmin;

    static void elements(auto& self, auto visit)
    {
        visit("CareCoverageType", self.CareCoverageType);
        visit("DispensingRepeatNumber", self.DispensingRepeatNumber);
        visit("IdType", self.IdType);
        visit("NumberOfPackages", self.NumberOfPackages);
        visit("ProductId", self.ProductId);
        visit("SubstitutionTypeEby", self.SubstitutionTypeEby);
        visit("SubstitutionTypePro", self.SubstitutionTypePro);
        visit("TimeUnit", self.TimeUnit);
        visit("TimeValue", self.TimeValue);
        visit("UnstructuredDosageAdmin", self.UnstructuredDosageAdmin);
    }
    bool operator==(const PrescriptionItem&) const = default;
};
using ArrayOfPrescriptionItem = std::vector<PrescriptionItem>;

// Has no fields, so any two are equal. What carries meaning is whether the optional around it in
// PrescriptionSet is set.
struct Prescription {
    static void elements(auto&, auto) {}
    bool operator==(const Prescription&) const = default;
};

struct Aperak {
    static void elements(auto&, auto) {}
    bool operator==(const Aperak&) const = default;
};

struct PrescriptionSet {
    static constexpr auto itemName = "PrescriptionSet";

    std::optional<erecept::Aperak> Aperak;
    std::optional<QString> LanguageOfLabel;
    std::optional<erecept::Prescription> Prescription;
    // An empty list that is set is a value too, unlike no list at all.
    std::optional<ArrayOfPrescriptionItem> PrescriptionItems;

    static void elements(auto& self, auto visit)
    {
        visit("Aperak", self.Aperak);
        visit("LanguageOfLabel", self.LanguageOfLabel);
        visit("Prescription", self.Prescription);
        visit("PrescriptionItems", self.PrescriptionItems);
    }
    bool operator==(const PrescriptionSet&) const = default;
};
using ArrayOfPrescriptionSet = std::vector<PrescriptionSet>;

struct ValidationError {
    static constexpr auto itemName = "ValidationError";

    std::optional<QString> Detail;
    std::optional<QString> Title;

    static void elements(auto& self, auto visit)
    {
        visit("Detail", self.Detail);
        visit("Title", self.Title);
    }
    bool operator==(const ValidationError&) const = default;
};
using ArrayOfValidationError = std::vector<ValidationError>;

} // namespace orvand::erecept
