// The console's community content service object.
package tv.kivo.console.api.content;

public class KivoContent {
}
