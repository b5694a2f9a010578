// The application's string resources: an Android-style strings.xml that the
// system property kivo.app.strings names, under the console profile's own
// strings, which win.
package tv.kivo.console;

import java.io.File;
import java.util.HashMap;
import java.util.Map;
import javax.xml.XMLConstants;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

public final class StringResources {
    private static Map<String, String> application;

    private StringResources() {}

    // The text of the resource NAME; the empty string when there is none.
    public static String get(String name) {
        if (name == null) return "";
        String text = ConsoleProfile.get().strings.get(name);
        if (text == null) text = application().get(name);
        return text == null ? "" : text;
    }

    private static synchronized Map<String, String> application() {
        if (application == null) application = read(System.getProperty("kivo.app.strings"));
        return application;
    }

    private static Map<String, String> read(String file) {
        Map<String, String> texts = new HashMap<>();
        if (file == null || file.isEmpty()) return texts;
        try {
            DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
            // A resource file names no other files: no document types, no entities.
            factory.setFeature(XMLConstants.FEATURE_SECURE_PROCESSING, true);
            factory.setFeature("http://apache.org/xml/features/disallow-doctype-decl", true);
            factory.setExpandEntityReferences(false);
            NodeList strings = factory.newDocumentBuilder().parse(new File(file)).getElementsByTagName("string");
            for (int i = 0; i < strings.getLength(); ++i) {
                Element string = (Element) strings.item(i);
                texts.put(string.getAttribute("name"), string.getTextContent());
            }
        } catch (Exception failure) {
            GameMessages.logError("The string resources " + file + " cannot be read: " + failure.getMessage());
        }
        return texts;
    }
}
