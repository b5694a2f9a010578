// One screenshot of a community content item: an image and a thumbnail.
package tv.kivo.console.api.content;

public class KivoModScreenshot {
}
