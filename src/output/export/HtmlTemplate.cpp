/*
 * Fills a fixed page template in a single pass. The text between placeholders is copied as it
 * stands, and each placeholder gives way to a percent-encoded file name or an escaped text,
 * depending on which map holds its name. Escaping happens here, so callers hand over plain values;
 * values already escaped would be escaped twice.
 */
#include "output/export/HtmlTemplate.h"

#include "core/util/Texts.h"
#include "platform/text/Ansi.h"

#include <QRegularExpression>
#include <QUrl>

namespace orvand {
namespace {

// A placeholder is a word directly between braces, so the style rules, with spaces inside theirs,
// are left alone. Letters outside ASCII are written as entities.
const char kPage[] = R"html(<!DOCTYPE html PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<html>
<head>
<meta http-equiv="content-type" content="text/html;charset=iso-8859-1">
<title>Orvand bildbank</title>
<style type="text/css">
td { font-family: Arial,Helvetica,Geneva,Swiss,SunSans-Regular; color: #444242; }
</style>
</head>
<body bgcolor="#E8E6FF" text="#444242" link="#444242" vlink="#444242" alink="#444242">
<table width="800" border="0" cellspacing="0" cellpadding="0">
<tr>
<td width="5%"><font size="7"><b>&laquo;</b></font></td>
<td width="17%"><a title="F&ouml;reg&aring;ende Bild" href="{back}"><font size="4"><b>{backText}</b></font></a></td>
<td width="25%"></td>
<td width="15%"></td>
<td width="30%" align="right"><a title="N&auml;sta Bild" href="{next}"><font size="4"><b>{nextText}</b></font></a></td>
<td width="5%"><font size="7"><b>&raquo;</b></font></td>
</tr>
<tr><td></td><td colspan="4"><hr></td><td></td></tr>
<tr><td colspan="6">&nbsp;</td></tr>
<tr>
<td></td><td><font size="4"><b>NAMN:</b></font></td><td colspan="2"><font size="4">{name}</font></td>
<td nowrap><font size="4"><b>PERSONNR: </b>{number}</font></td><td></td>
</tr>
<tr><td></td><td><font size="4"><b>ADRESS:</b></font></td><td colspan="4"><font size="4">{address}</font></td></tr>
<tr><td></td><td><font size="4"><b>TELEFON:</b></font></td><td colspan="4"><font size="4">{phone}</font></td></tr>
<tr><td></td><td><font size="4"><b>V&Aring;RDGIVARE:</b></font></td>
<td colspan="4"><font size="4">{caregiver}</font></td></tr>
<tr><td colspan="6">&nbsp;</td></tr>
<tr><td colspan="6">&nbsp;</td></tr>
<tr valign="top">
<td></td>
<td colspan="2"><a title="Klicka f&ouml;r st&ouml;rre bild!" href="{picture}" target="_blank"><img
src="{thumbnail}" alt="" width="300" border="0"></a></td>
<td colspan="2">
<form name="FormName" method="get" action="(EmptyReference!)">
<textarea name="DatumFilnamn" rows="2" cols="30" readonly>{origin}</textarea><br>
<textarea name="OvrigText" rows="2" cols="30" readonly>{note}</textarea><br>
<textarea name="Kategorier" rows="6" cols="30" readonly>{categories}</textarea>
</form>
</td>
<td></td>
</tr>
<tr><td colspan="6">&nbsp;</td></tr>
<tr><td colspan="6"><hr width="90%"></td></tr>
<tr><td colspan="6" align="center"><font size="2"><b><i>Powered by Orvand</i></b></font></td></tr>
</table>
</body>
</html>
)html";

/// Characters beyond Latin-1 become references, so that no name loses a letter.
QString escaped(const QString& text)
{
    QString markup;
    // Escaping comes first, or the ampersands of the references would be escaped too. toUcs4 gives
    // one code for a character that QString keeps as two units. An å is 0xE5 and stays as it is;
    // an ł is 0x142 and becomes reference number 322.
    for (const uint code : withLineFeeds(text).toHtmlEscaped().toUcs4())
        markup += code > 0xFF ? QString("&#%1;").arg(code) : QString(QChar(code));
    return markup;
}

} // namespace

QByteArray filledHtmlPage(const QMap<QString, QString>& texts, const QMap<QString, QString>& files)
{
    const QString page = QString::fromLatin1(kPage);
    QString filled;
    qsizetype done = 0;
    // The search runs over the template and never over the filled text, so a value such as {name}
    // is not replaced again.
    for (const QRegularExpressionMatch& match : QRegularExpression(R"(\{(\w+)\})").globalMatch(page)) {
        const QString name = match.captured(1);
        filled += page.mid(done, match.capturedStart() - done);
        // A name found in neither map gives an empty text.
        filled += files.contains(name) ? QString::fromLatin1(QUrl::toPercentEncoding(files[name]))
                                       : escaped(texts[name]);
        done = match.capturedEnd();
    }
    // Without this the page would end at its last placeholder, {categories}.
    filled += page.mid(done);
    return toAnsi(filled.replace("\n", "\r\n"));
}

} // namespace orvand
