# The two set-up commands: `make run` plays the game (the demo when there is no display),
# `make test` builds and runs every test under AddressSanitizer and UndefinedBehaviorSanitizer,
# then each fuzz target for a few seconds, then the threaded parts' tests under ThreadSanitizer.
JOBS ?= $(shell nproc)
DEMO_OUT ?= build/demo

FUZZ_SECONDS ?= 5

.PHONY: run test deps build-release build-test build-fuzz build-tsan fuzz tsan bench clean web web-serve

deps:
	@tools/install-deps.sh

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-test: deps
	cmake --preset test >/dev/null
	cmake --build --preset test -j $(JOBS)

# The game plays against the sample promotion server (tools/promo), started on a free loopback
# port and stopped when the game ends; `make run PROMO_SERVER=0` plays without it.
PROMO_RUN = PROMO_SERVER=$(PROMO_SERVER) tools/promo/run_with_server.sh build/release/promo-site
PROMO_SERVER ?= 1

run: build-release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(PROMO_RUN) build/release/pelloria; \
	else \
	  echo "No display: playing the demo headless, screenshots in $(DEMO_OUT)"; \
	  $(PROMO_RUN) build/release/pelloria --headless --demo --out $(DEMO_OUT); \
	fi

build-fuzz: deps
	cmake --preset fuzz -DPELLORIA_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

build-tsan: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)

fuzz: build-fuzz
	ctest --preset fuzz -j $(JOBS)

tsan: build-tsan
	ctest --preset tsan -j $(JOBS)

test: build-test
	ctest --preset test -j $(JOBS)
	$(MAKE) --no-print-directory fuzz tsan

# One table (bench/README.md): the header once, then every benchmark's rows.
bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS) >/dev/null
	@echo '| goal | measured (median, spread) | baseline (median) | met? |'
	@echo '|---|---|---|---|'
	@for b in build/bench/bench/*_bench; do $$b || exit 1; done

# The browser build in build/web (docs/WEB.md), and a loopback server for it.
WEB_PORT ?= 8080
web: deps
	tools/web/build.sh $(JOBS)

web-serve: web
	python3 tools/web/serve.py --port $(WEB_PORT) --dir build/web

clean:
	rm -rf build
