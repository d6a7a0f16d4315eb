-- The table the example session imports into; the session empties it before each run.
CREATE TABLE IF NOT EXISTS orders (
  id INTEGER PRIMARY KEY,
  status TEXT,
  customer TEXT,
  date DATETIME,
  amount DOUBLE,
  note TEXT
);
