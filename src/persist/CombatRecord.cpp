/*
 * Supplies the fixed list of place names that fills CombatRecord's battleNames and, by its length,
 * sizes battleNumbers.
 */
#include "persist/CombatRecord.h"

// Each call builds a new vector, so a caller may change its own without touching another. The two
// equal entries stand at indices 9 and 48, so a search by name finds only the first; the index is
// what tells them apart. The length is also a limit when a game is loaded: checkSpace refuses a
// battleNumbers longer than this list, so dropping a name would turn away records that hold 105
// numbers.
std::vector<std::string> battlePlaceNames() {
    // Jena-Auerstedt stands in the list twice; both entries count separately.
    return {"Aboukir", "Abensberg", "Acre", "Alba de Tormes", "la Albuera", "Algeciras Bay", "Amstetten",
            "Arcis-sur-Aube", "Aspern-Essling", "Jena-Auerstedt", "Arcole", "Austerlitz", "Badajoz", "Bailen",
            "la Barrosa", "Bassano", "Bautzen", "Berezina", "Bergisel", "Borodino", "Burgos", "Bucaco", "Cadiz",
            "Caldiero", "Castiglione", "Castlebar", "Champaubert", "Chateau-Thierry", "Copenhagen", "Corunna",
            "Craonne", "Dego", "Dennewitz", "Dresden", "Durenstein", "Eckmuhl", "Elchingen",
            "Espinosa de los Monteros", "Eylau", "Cape Finisterre", "Friedland", "Fuentes de Onoro",
            "Gevora River", "Gerona", "Hamburg", "Haslach-Jungingen", "Heilsberg", "Hohenlinden", "Jena-Auerstedt",
            "Kaihona", "Kolberg", "Landshut", "Leipzig", "Ligny", "Lodi", "Lubeck", "Lutzen", "Marengo", "Maria",
            "Medellin", "Medina de Rioseco", "Millesimo", "Mincio River", "Mondovi", "Montebello", "Montenotte",
            "Montmirail", "Mount Tabor", "The Nile", "Novi", "Ocana", "Cape Ortegal", "Orthez", "Pancorbo",
            "Piave River", "The Pyramids", "Quatre Bras", "Raab", "Raszyn", "Rivoli", "Rolica", "La Rothiere",
            "Rovereto", "Saalfeld", "Schongrabern", "Salamanca", "Smolensk", "Somosierra", "Talavera", "Tamames",
            "Trafalgar", "Trebbia", "Tudela", "Ulm", "Valls", "Valmaseda", "Valutino", "Vauchamps", "Vimeiro",
            "Vitoria", "Wagram", "Waterloo", "Wavre", "Wertingen", "Zaragoza"};
}
