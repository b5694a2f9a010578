// The items by other creators that a new community catalogue starts with, so
// that the browser has something to show: varied titles, categories, tags,
// ratings, files and generated screenshots, the same for every console.
package tv.kivo.console.api.content;

import java.nio.charset.StandardCharsets;
import java.sql.Connection;
import java.sql.SQLException;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Random;
import java.util.UUID;

final class CatalogueSeed {
    static final int ITEMS = 36;

    private static final String[] CREATORS = {"aurora_wing", "skyforge", "nightowl", "ridgeline", "tailwind",
        "vector_ace", "blue_hangar", "cirrus"};
    private static final String[] CATEGORIES = {"Mission", "Aircraft skin", "Map", "Challenge", "Squadron"};
    private static final String[] FIRST = {"Desert", "Arctic", "Midnight", "Canyon", "Storm", "Coastal", "Red",
        "Silent", "Golden", "Iron", "Thunder", "Glacier"};
    private static final String[] SECOND = {"Run", "Patrol", "Strike", "Escort", "Ace", "Intercept", "Raid",
        "Skies", "Gauntlet"};
    private static final String[] TAGS = {"hard", "easy", "night", "dogfight", "long", "short", "classic",
        "speedrun", "co-op", "scenic", "retro", "boss"};

    private CatalogueSeed() {}

    static void seed(Connection connection) throws SQLException {
        Random random = new Random(20261224L);
        // Spread over the last ninety days.
        long now = System.currentTimeMillis();
        for (int n = 0; n < ITEMS; ++n) {
            String title = FIRST[random.nextInt(FIRST.length)] + " " + SECOND[random.nextInt(SECOND.length)]
                    + (n >= FIRST.length ? " " + (n / FIRST.length + 1) : "");
            long created = now - (long) (random.nextDouble() * 90 * 24 * 3600 * 1000L);
            long updated = created + (long) (random.nextDouble() * (now - created));
            KivoMod item = new KivoMod(new UUID(random.nextLong(), random.nextLong()).toString(),
                    CREATORS[random.nextInt(CREATORS.length)], created, updated);
            item.title = title;
            item.category = CATEGORIES[random.nextInt(CATEGORIES.length)];
            item.description = "A " + item.category.toLowerCase(java.util.Locale.ROOT) + " by " + item.creator
                    + ": " + title.toLowerCase(java.util.Locale.ROOT) + ".";
            item.metadata = "waves=" + (4 + random.nextInt(20)) + ";loops=" + (1 + random.nextInt(3));
            List<String> tags = new ArrayList<>();
            for (int t = 1 + random.nextInt(3); t > 0; --t) {
                String tag = TAGS[random.nextInt(TAGS.length)];
                if (!tags.contains(tag)) tags.add(tag);
            }
            item.tags = tags;
            Map<String, byte[]> files = new LinkedHashMap<>();
            files.put("mission.txt", (item.metadata + "\n").getBytes(StandardCharsets.UTF_8));
            List<KivoModScreenshot> screenshots = new ArrayList<>();
            for (int s = 1 + random.nextInt(2); s > 0; --s) {
                screenshots.add(Pictures.screenshotOf(Pictures.scene(title, random.nextLong())));
            }
            Map<String, Float> ratings = new LinkedHashMap<>();
            int raters = random.nextInt(25);
            float bias = 1.5f + random.nextFloat() * 3.5f;
            for (int r = 0; r < raters; ++r) {
                float value = Math.max(1f, Math.min(5f, Math.round(bias + (float) random.nextGaussian())));
                ratings.put("seed-rater-" + r, value);
            }
            ContentStore.insertSeed(connection, item, files, screenshots, ratings);
        }
    }
}
