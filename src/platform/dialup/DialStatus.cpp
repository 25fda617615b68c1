#include "platform/dialup/DialStatus.h"

#include <array>
#include <map>

namespace orvand {

namespace {

// In the order of TLanguage.
const std::map<int, std::array<const char*, 3>> stateTexts = {
    {0, {"Opening port", "Otevírá se port", "Abrindo a porta"}},
    {1, {"Port opened", "Port otevřen", "Porta aberta"}},
    {2, {"Connecting device", "Probíhá spojování", "Conectando componente"}},
    {3, {"Device connected", "Navázáno spojení", "Componente conenctado"}},
    {4, {"All devices connected", "Všechna zařízení spojena", "Todos componentes conectados"}},
    {5, {"Start authenticating", "Začínají se ověřovat uživatelské informace", "Iniciando autenticaçao"}},
    {6, {"Authentication: notify", "Ověření: oznámení", "Autenticaçao: enviando"}},
    {7, {"Authentication: retry", "Ověření: opakování", "Autenticaçao: Reenviando"}},
    {8, {"Authentication: callback", "Ověření: zpětné volání", "Autenticaçao: Esperando"}},
    {9, {"Authentication: change password", "Ověření: změna hesla", "Autenticaçao: Senha incorreta"}},
    {10, {"Authentication: projecting", "Ověření: návrh", "Autenticaçao: enviando"}},
    {11, {"Authentication: link speed", "Ověření: spojovací rychlost", "Autenticaçao: Velocidade da linha"}},
    {12, {"Authentication: acknowledge", "Ověření: potvrzení", "Autenticaçao: enviando"}},
    {13, {"Authentication: reauthenticate", "Ověření: znovuověření", "Autenticaçao: Re-Autenticando"}},
    {14, {"Authenticated", "Ověřeno", "Autenticado"}},
    {15, {"Preparing for callback", "Příprava na zpetné volání", "Preparando para callback"}},
    {16, {"Waiting for modem reset", "Čeká se na reset modemu", "Esperando Reset do modem"}},
    {17, {"Waiting for callback", "Čeká se na zpětné volání", "Esperando callback"}},
    {18, {"Projected", "Navrhnuto", "Enviando"}},
    {19, {"Start authentication", "Ověřování uživatelských informací", "Autenticaçao iniciada"}},
    {20, {"Callback complete", "Zpetné volání hotovo", "Callback completo"}},
    {21, {"Logging on network", "Připojuje se na síť", "Logando na rede"}},
    {4096, {"Interactive", "Interakce", "Modo Interativo"}},
    {4097, {"Retry Authentication", "Opakování oveření", "Re-autenticar"}},
    {4098,
     {"Callback set by caller", "Zpeětné volání zvoleno uživatelem", "Callback foi conf. pelo destino"}},
    {4099, {"Password expired", "Platnost hesla vypršela", "Senha inválida"}},
    {8192, {"Connected", "Spojeno", "Conectado"}},
    {8193, {"Disconnected", "Rozpojeno", "Desconectado"}},
};

const std::map<DialResult, const char*> errorTexts = {
    {DialResult::TooManyEntries, "There are too many entries to list."},
    {DialResult::NoSuchEntry, "There is no such dial-up connection."},
    {DialResult::Dropped, "The connection ended before it was established."},
    {DialResult::TimedOut, "The other side did not answer in time."},
    {DialResult::Refused, "The network service refused the request."},
};

} // namespace

QString StatusString(DialState state, DialResult error, TLanguage language)
{
    if (error != DialResult::Success)
        return errorTexts.at(error);
    const auto texts = stateTexts.find(static_cast<int>(state));
    return texts == stateTexts.end() ? QString() : texts->second[static_cast<size_t>(language)];
}

} // namespace orvand
