// One community content item, with its editor.
package tv.kivo.console.api.content;

public class KivoMod {
    // Changes to one item, applied when the item is saved with it.
    public static class Editor {
    }
}
